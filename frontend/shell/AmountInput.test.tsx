import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, expect, test } from "vitest";
import { AmountInput } from "./AmountInput.js";

afterEach(cleanup);

function Field({ currency = "EUR" }: { currency?: string }) {
  const [typed, setTyped] = useState("");
  return <AmountInput label="Amount" value={typed} currency={currency} onValue={setTyped} />;
}

const note = () => {
  const id = screen.getByLabelText("Amount").getAttribute("aria-describedby");
  return id ? document.getElementById(id) : null;
};

test.each([
  ["1,234.56", "EUR", "€1,234.56", false],
  ["12.50 EUR", "EUR", "€12.50", false],
  ["40", "XX1", "40.00 XX1", false],
  ["1e3", "EUR", "Write the amount in digits, such as 12.50", true],
  ["0.004", "EUR", "The smallest amount is 0.01", true],
])("typed %j beside it reads %j", async (typed, currency, shown, invalid) => {
  render(<Field currency={currency} />);
  await userEvent.type(screen.getByLabelText("Amount"), typed);
  expect(note()?.textContent).toBe(shown);
  expect(screen.getByLabelText("Amount").getAttribute("aria-invalid")).toBe(String(invalid));
  expect((screen.getByLabelText("Amount") as HTMLInputElement).value).toBe(typed);
});

test("an empty field says nothing beside it", async () => {
  render(<Field />);
  await userEvent.type(screen.getByLabelText("Amount"), "5");
  await userEvent.clear(screen.getByLabelText("Amount"));
  expect(note()).toBeNull();
  expect(screen.getByLabelText("Amount").getAttribute("aria-invalid")).toBe("false");
});
