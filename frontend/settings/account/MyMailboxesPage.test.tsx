import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { tileValue } from "../../styles/settings/testing/tiles.js";
import { MyMailboxesPage } from "./MyMailboxesPage.js";

// The user's own mailboxes page against the stand-in, signed in as the demo's default login,
// whose personal signature line is seeded.

const rig = screenRig();
afterEach(cleanup);

const seededLine = "Direct line +46 31 700 100";
const settled = () => answered(rig, "the stand-in's answers");
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });
const refusal: FaultKind = { kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The mail server is asleep" } };
const lineField = () => screen.getByLabelText("Your line") as HTMLInputElement;
const saveButton = () => screen.getByRole("button", { name: /^(Save|Saved)$/ }) as HTMLButtonElement;

async function mount() {
  render(<MyMailboxesPage />);
  await settled();
}

test("opening shows every mailbox given to the user with its figures, and the saved line", async () => {
  const mailboxes = await rig.context.api.mailboxes();
  await mount();
  expect(mailboxes.length).toBeGreaterThan(0);
  expect(tileValue("Mailboxes")).toBe(String(mailboxes.length));
  const cards = [...document.querySelectorAll(".set-mailbox")];
  expect(cards.map((card) => card.querySelector(".set-mailbox-name > [title]")?.textContent)).toEqual(mailboxes.map((mailbox) => mailbox.address));
  expect(lineField().value).toBe(seededLine);
  expect(saveButton().textContent).toBe("Saved");
  expect(saveButton().disabled).toBe(true);
});

describe("the signature line", () => {
  test("a saved line is stored as typed; cleared and saved, it is removed", async () => {
    await mount();
    fireEvent.change(lineField(), { target: { value: " Head of customs " } });
    expect(saveButton().textContent).toBe("Save");
    fireEvent.click(saveButton());
    await settled();
    expect(rig.callsOf("setPersonalSignatureLine")).toEqual([[" Head of customs "]]);
    expect(saveButton().textContent).toBe("Saved");

    fireEvent.change(lineField(), { target: { value: "" } });
    expect(saveButton().disabled).toBe(false);
    fireEvent.click(saveButton());
    await settled();
    expect(rig.callsOf("setPersonalSignatureLine").at(-1)).toEqual([""]);
    expect(saveButton().textContent).toBe("Save");
    expect(saveButton().disabled).toBe(true);
  });

  test("Enter in the field saves the line", async () => {
    const user = userEvent.setup();
    await mount();
    await user.clear(lineField());
    await user.type(lineField(), "Head of customs{Enter}");
    await settled();
    expect(rig.callsOf("setPersonalSignatureLine")).toEqual([["Head of customs"]]);
    expect(saveButton().textContent).toBe("Saved");
  });

  test("a refused save shows the server's message and keeps what was typed for another try", async () => {
    await mount();
    fault("setPersonalSignatureLine", { kind: "status", status: 422, envelope: { code: "INVALID", message: "That line is too long" } });
    fireEvent.change(lineField(), { target: { value: "Direct 555" } });
    fireEvent.click(saveButton());
    await settled();
    expect(screen.getByText("That line is too long")).toBeTruthy();
    expect(lineField().value).toBe("Direct 555");
    expect(saveButton().textContent).toBe("Save");
    expect(saveButton().disabled).toBe(false);

    fireEvent.click(saveButton());
    await settled();
    expect(screen.queryByText("That line is too long")).toBeNull();
    expect(saveButton().textContent).toBe("Saved");
  });
});

describe("a failed read", () => {
  test("of the mailboxes says what failed instead of an empty list, and Try again reads again", async () => {
    fault("mailboxes", refusal);
    await mount();
    expect(screen.getByText("The mail server is asleep")).toBeTruthy();
    expect(screen.queryByText("No mailbox has been shared with you yet.")).toBeNull();
    expect(tileValue("Mailboxes")).toBe("—");
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await settled();
    expect(document.querySelectorAll(".set-mailbox").length).toBeGreaterThan(0);
  });

  test("of the coverage leaves only the coverage figures empty; the cards still show", async () => {
    const mailboxes = await rig.context.api.mailboxes();
    fault("coverage", refusal);
    await mount();
    await waitFor(() => expect(tileValue("Messages indexed")).toBe("0"));
    expect(screen.queryByText("The mail server is asleep")).toBeNull();
    expect(tileValue("Mailboxes")).toBe(String(mailboxes.length));
    const facts = [...document.querySelectorAll(".set-mailbox")].map((card) => card.querySelector(".set-mailbox-facts dd")?.textContent);
    expect(facts).toEqual(mailboxes.map(() => "—"));
  });

  test("of the line offers Try again rather than an empty field that would overwrite it", async () => {
    fault("personalSignatureLine", refusal);
    await mount();
    expect(screen.queryByLabelText("Your line")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await settled();
    expect(lineField().value).toBe(seededLine);
  });
});
