import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { tileValue } from "../../styles/settings/testing/tiles.js";
import { MyAiPage } from "./MyAiPage.js";

// The user's own AI page against the stand-in, signed in as the demo's default login.

const rig = screenRig();
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });
const refusal: FaultKind = { kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The meter is asleep" } };
const sendButton = () => screen.getByRole("button", { name: /Send request|Sending…/ }) as HTMLButtonElement;

async function mount() {
  render(<MyAiPage />);
  await settled();
}

async function openForm(credits: string, reason: string) {
  await mount();
  fireEvent.click(screen.getByRole("button", { name: "Ask for more" }));
  fireEvent.change(screen.getByLabelText("Credits"), { target: { value: credits } });
  fireEvent.change(screen.getByLabelText("What for"), { target: { value: reason } });
}

test("opening shows the allowance used and only the enabled rules", async () => {
  const [allowance, rules] = await Promise.all([rig.context.api.allowance(), rig.context.api.rules()]);
  const enabled = rules.filter((rule) => rule.enabled);
  expect(enabled.length).toBeGreaterThan(0);
  expect(enabled.length).toBeLessThan(rules.length);
  await mount();
  expect(tileValue("Allowance used")).toBe(`${allowance.percentUsed}%`);
  expect(screen.getByText(`${allowance.percentUsed}% used`)).toBeTruthy();
  expect(tileValue("Rules running")).toBe(String(enabled.length));
  expect([...document.querySelectorAll(".set-rule h3")].map((heading) => heading.textContent)).toEqual(enabled.map((rule) => rule.name));
});

describe("asking for more credits", () => {
  test("sends the credits as a number and the reason trimmed, then shows Asked", async () => {
    await openForm("2500", "  Reading the season's contracts  ");
    fireEvent.click(sendButton());
    await settled();
    expect(rig.callsOf("requestAllowance")).toEqual([[2500, "Reading the season's contracts"]]);
    expect(screen.getByText("Asked")).toBeTruthy();
  });

  test("a refused request shows the server's message and keeps the form as typed", async () => {
    await openForm("3000", "Month-end");
    fault("requestAllowance", { kind: "status", status: 409, envelope: { code: "CONFLICT", message: "You already asked this period" } });
    fireEvent.click(sendButton());
    await settled();
    expect(screen.getByText("You already asked this period")).toBeTruthy();
    expect(screen.queryByText("Asked")).toBeNull();
    expect((screen.getByLabelText("Credits") as HTMLInputElement).value).toBe("3000");
    expect((screen.getByLabelText("What for") as HTMLInputElement).value).toBe("Month-end");
    expect(sendButton().disabled).toBe(false);
  });

  test.each([
    ["99", "Credits: at least 100"],
    ["", "Credits: required"],
    ["150.5", "Credits: use a whole number"],
    ["-500", "Credits: at least 1"],
  ])("credits of %j keep Send request disabled, saying why beside it: %s", async (credits, why) => {
    await openForm(credits, "");
    expect(sendButton().disabled).toBe(true);
    const field = screen.getByLabelText("Credits");
    expect(document.getElementById(field.getAttribute("aria-describedby") ?? "")?.textContent).toBe(why);
  });

  test("a request still waiting shows as asked when the page opens, before anything is sent", async () => {
    const { standin } = rig.harness;
    const mira = standin.state.world.memberships.find((m) => m.userId === demoIds.users.mira && m.organizationId === demoIds.organization);
    standin.state.books(demoIds.organization).allowanceRequests.push({ id: crypto.randomUUID(), membershipId: mira?.id ?? "", requestedCredits: 2500, reason: null, state: "PENDING" });
    await mount();
    expect(screen.getByText("Asked for 2,500 credits")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Ask for more" }));
    expect(screen.queryByRole("button", { name: "Send request" })).toBeNull();
    expect(rig.callsOf("requestAllowance")).toEqual([]);
  });
});

describe("a failed read", () => {
  test("of the allowance says what failed instead of 'none issued', and Try again reads again", async () => {
    fault("allowance", refusal);
    await mount();
    expect(screen.getByText("The meter is asleep")).toBeTruthy();
    expect(screen.queryByText("No allowance has been issued to you for this period.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await settled();
    expect(document.querySelector(".set-meter")).toBeTruthy();
  });

  test("of the rules says what failed instead of 'No rule is running'", async () => {
    fault("rules", refusal);
    await mount();
    expect(screen.getByText("The meter is asleep")).toBeTruthy();
    expect(screen.queryByText("No rule is running. Mail arrives exactly as it always did.")).toBeNull();
    expect(tileValue("Rules running")).toBe("—");
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await settled();
    expect(document.querySelectorAll(".set-rule").length).toBeGreaterThan(0);
  });
});
