import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, expect, test, vi } from "vitest";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";
import { FolderNameDialog } from "./FolderNameDialog.js";

afterEach(cleanup);

const ask = (initial = "") => {
  const onAnswer = vi.fn();
  const problem = (name: string) => (name === ".." ? "Folder name: must be a folder path" : null);
  render(<FolderNameDialog question="Rename this folder to" initial={initial} maxLength={12} problem={problem} onAnswer={onAnswer} />);
  return { onAnswer, field: screen.getByLabelText("Folder name") as HTMLInputElement };
};

test("a name typed past the room the path leaves stops at it, counted, and is answered whole", async () => {
  const { onAnswer, field } = ask();
  const typed = await typePastLimit(field, 12);
  expect([field.value, document.querySelector(".length-counter")?.textContent]).toEqual([typed.slice(0, 12), "12 / 12"]);
  await userEvent.keyboard("{Enter}");
  expect(onAnswer.mock.calls).toEqual([[typed.slice(0, 12)]]);
});

test("it starts from the name given; Cancel and Escape answer nothing; a blank name cannot be saved", async () => {
  const { onAnswer, field } = ask("2024");
  expect(field.value).toBe("2024");
  await userEvent.clear(field);
  await userEvent.type(field, "   ");
  expect((screen.getByRole("button", { name: "Save" }) as HTMLButtonElement).disabled).toBe(true);
  fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
  await userEvent.keyboard("{Escape}");
  expect(onAnswer.mock.calls).toEqual([[null], [null]]);
});

test("a name the server would refuse is said on the field, which keeps it and answers nothing until it is mended", async () => {
  const { onAnswer, field } = ask();
  await userEvent.type(field, "..{Enter}");
  const said = screen.getByRole("alert");
  expect([said.textContent, field.value, field.getAttribute("aria-invalid"), field.getAttribute("aria-describedby")]).toEqual([
    "Folder name: must be a folder path",
    "..",
    "true",
    said.id,
  ]);
  expect(onAnswer).not.toHaveBeenCalled();
  await userEvent.type(field, "x");
  expect([screen.queryByRole("alert"), field.getAttribute("aria-invalid")]).toEqual([null, null]);
  await userEvent.keyboard("{Enter}");
  expect(onAnswer.mock.calls).toEqual([["..x"]]);
});
