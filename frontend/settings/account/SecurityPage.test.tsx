import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";
import { SecurityPage } from "./SecurityPage.js";

// The security page against the stand-in, signed in as the demo's default login.

const rig = screenRig();
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");
const field = () => screen.getByLabelText("New password");
const button = () => screen.getByRole("button", { name: /Change password|Changed|Saving…/ });
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });

/** Whether the demo login signs in with this password through the auth service. */
async function signsInWith(password: string): Promise<boolean> {
  const { harness } = rig;
  const response = await harness.fetch(`${harness.standin.origin}/auth/v1/token?grant_type=password`, {
    method: "POST",
    headers: { apikey: harness.standin.auth.anonKey, "content-type": "application/json" },
    body: JSON.stringify({ email: "lhf-mira@users.zarim.invalid", password }),
  });
  return response.ok;
}

describe("changing the password", () => {
  test("the new password is taken, the old one no longer signs in, and the field empties", async () => {
    render(<SecurityPage focus={null} />);
    type("a-new-secret-42");
    fireEvent.click(button());
    await settled();
    expect(screen.getByRole("button", { name: "Changed" })).toBe(button());
    expect((field() as HTMLInputElement).value).toBe("");
    expect(await signsInWith("a-new-secret-42")).toBe(true);
    expect(await signsInWith(rig.harness.standin.signIn.password)).toBe(false);
    type("x");
    expect(screen.getByRole("button", { name: "Change password" })).toBe(button());
  });

  test.each([
    ["nine characters", true, "123456789"],
    ["ten characters", false, "1234567890"],
  ])("%s: the button disabled is %s", (_case, disabled, text) => {
    render(<SecurityPage focus={null} />);
    type(text);
    expect((button() as HTMLButtonElement).disabled).toBe(disabled);
  });

  test("a password typed past the longest one taken stops at it, counted, and is sent whole", async () => {
    render(<SecurityPage focus={null} />);
    const typed = await typePastLimit(field(), 200);
    expect([(field() as HTMLInputElement).value, document.querySelector(".length-counter")?.textContent]).toEqual([typed.slice(0, 200), "200 / 200"]);
    fireEvent.click(button());
    await settled();
    expect(rig.callsOf("changePassword")).toEqual([[typed.slice(0, 200)]]);
  });

  test("Enter in the field changes it; Enter on a password too short sends nothing", async () => {
    const user = userEvent.setup();
    render(<SecurityPage focus={null} />);
    await user.type(field(), "123456789{Enter}");
    expect(rig.callsOf("changePassword")).toEqual([]);
    await user.type(field(), "0{Enter}");
    await settled();
    expect(rig.callsOf("changePassword")).toEqual([["1234567890"]]);
    expect(screen.getByRole("button", { name: "Changed" })).toBe(button());
  });

  test("a refused change keeps what was typed and shows the server's message", async () => {
    rig.harness.standin.controls.addFault({
      op: "changePassword",
      kind: "status",
      status: 400,
      envelope: { code: "VALIDATION_FAILED", message: "That password is on a list of leaked ones" },
      times: 1,
    });
    render(<SecurityPage focus={null} />);
    type("password123");
    fireEvent.click(button());
    await settled();
    expect(screen.getByText("That password is on a list of leaked ones").className).toBe("auth-error");
    expect((field() as HTMLInputElement).value).toBe("password123");
  });
});

test.each([
  [true, "On", "Enabled on this account."],
  [false, "Off", "Not enabled on this account."],
])("two-factor %s reads %s", (hasMfa, value, line) => {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap) throw new Error("no session");
  useSessionStore.setState({ bootstrap: { ...bootstrap, user: { ...bootstrap.user, hasMfa } } });
  render(<SecurityPage focus={null} />);
  const tile = screen.getByText("Two-factor").closest(".set-tile");
  expect(tile?.querySelector("strong")?.textContent).toBe(value);
  expect(tile?.className).toContain(hasMfa ? "tone-ok" : "tone-warn");
  expect(screen.getByText(line)).toBeTruthy();
});
