import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, expect, test } from "vitest";
import { LengthCounter } from "./LengthCounter.js";

afterEach(cleanup);

function Field({ max }: { max?: number }) {
  const [text, setText] = useState("");
  return (
    <>
      <input aria-label="Headline" maxLength={max} value={text} onChange={(event) => setText(event.target.value)} />
      <LengthCounter value={text} max={max} />
    </>
  );
}

const counter = () => document.querySelector(".length-counter")?.textContent ?? null;

test.each([
  [10, "abcdefg", null],
  [10, "abcdefgh", "8 / 10"],
  // Typed past the limit: the field stops at it and the count says it is full.
  [10, "abcdefghijkl", "10 / 10"],
  [undefined, "x".repeat(500), null],
])("a field of %j characters typed %j counts %j", async (max, typed, shown) => {
  render(<Field max={max} />);
  await userEvent.type(screen.getByLabelText("Headline"), typed);
  expect(counter()).toBe(shown);
  expect(document.querySelector(".length-counter.is-full") !== null).toBe(shown === "10 / 10");
});
