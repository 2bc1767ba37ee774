import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { platformText, SupportModal } from "./SupportModal.js";

// The support dialog against the stand-in, signed in as the demo's default login.

const rig = screenRig();
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");
const sendButton = () => screen.getByRole("button", { name: /Send to support|Sending…/ }) as HTMLButtonElement;

async function open(onClose = vi.fn()) {
  render(<SupportModal onClose={onClose} />);
  await settled();
  return onClose;
}

function write(subject: string, body: string) {
  fireEvent.change(screen.getByLabelText("Subject"), { target: { value: subject } });
  fireEvent.change(screen.getByLabelText("What happened"), { target: { value: body } });
}

describe("sending", () => {
  test.each([
    ["two letters in blanks", "  ab  ", "ten chars!", true],
    ["nine characters of text", "abc", "  123456789  ", true],
    ["three letters and ten characters", "abc", "1234567890", false],
  ])("%s: disabled is %s", async (_case, subject, body, disabled) => {
    await open();
    write(subject, body);
    expect(sendButton().disabled).toBe(disabled);
  });

  test("a request is sent trimmed with the version and platform, and then shows in the history", async () => {
    await open();
    fireEvent.click(screen.getByRole("button", { name: /A question/ }));
    write("  Where are my invoices  ", "  I cannot find the list of invoices.  ");
    fireEvent.click(sendButton());
    await settled();
    const [ticket] = rig.callsOf("raiseSupportTicket").map(([record]) => record as Record<string, unknown>);
    expect(ticket).toMatchObject({ kind: "QUESTION", subject: "Where are my invoices", body: "I cannot find the list of invoices." });
    expect(ticket?.platform).toBe(platformText());
    expect(screen.getByText("Sent.")).toBeTruthy();
    expect((await screen.findByText("Where are my invoices")).closest(".support-history-line")?.textContent).toContain("open");
    fireEvent.click(screen.getByRole("button", { name: "Ask something else" }));
    await settled();
    expect((screen.getByLabelText("Subject") as HTMLInputElement).value).toBe("");
    expect(screen.getByRole("button", { name: /A question/ }).className).toContain("is-active");
  });

  test("the stand-in refuses a description under ten characters", async () => {
    const answer = await rig.harness.api("/v1/support/tickets", {
      method: "POST",
      token: await rig.harness.signIn("lhf-mira"),
      organization: rig.core.apiOrganization(),
      body: { kind: "PROBLEM", subject: "Broken", body: "too short", clientVersion: "0.2.1", platform: "test" },
    });
    expect(answer.status).toBe(422);
  });

  test("a failed send keeps the text and shows the error", async () => {
    rig.harness.standin.controls.addFault({
      op: "raiseSupportTicket",
      kind: "status",
      status: 503,
      envelope: { code: "UNAVAILABLE", message: "The desk is closed" },
      times: 1,
    });
    await open();
    write("Broken", "Nothing loads at all");
    fireEvent.click(sendButton());
    await settled();
    expect(screen.getByText("The desk is closed").className).toBe("auth-error");
    expect((screen.getByLabelText("Subject") as HTMLInputElement).value).toBe("Broken");
  });
});

test("the user-agent text is cut to 80 characters", () => {
  expect(platformText("x".repeat(120))).toHaveLength(80);
});

test.each([
  ["Escape", () => fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" })],
  ["a press on the backdrop", () => fireEvent.mouseDown(document.querySelector(".modal-backdrop") as Element)],
  ["Close", () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
  ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" }))],
])("%s closes without sending", async (_case, close) => {
  const onClose = await open();
  write("Broken", "Nothing loads at all");
  close();
  expect(onClose).toHaveBeenCalledOnce();
  expect(rig.callsOf("raiseSupportTicket")).toEqual([]);
});
