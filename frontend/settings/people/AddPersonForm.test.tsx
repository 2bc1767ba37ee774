import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { Capability, roleHasCapability } from "../../core/contract/index.js";
import { demoIds, fakeClock, until } from "../../core/stores/testing/standinStores.js";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";
import { AddPersonForm } from "./AddPersonForm.js";
import { FIRST_PASSWORD_ALPHABET } from "./firstPassword.js";
import { USERNAME_CHECK_DELAY_MS } from "./useUsernameCheck.js";

// The form against the stand-in's demo workspace (prefix "lhf"), signed in as its Owner.

const rig = screenRig({ standin: { clock: () => Date.now() }, each: "api" });
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const settled = () => answered(rig, "the stand-in's answers");
const checks = () => rig.callsOf("usernameAvailable").map(([name]) => name);

function mount(options: { prefix?: string } = {}) {
  const onClose = vi.fn();
  render(<AddPersonForm prefix={options.prefix ?? "lhf"} isOwner onClose={onClose} />);
  return { onClose };
}

test("a check goes out 350 ms after the last keystroke, for the trimmed, lower-cased name", async () => {
  vi.useFakeTimers(fakeClock);
  mount({ prefix: "ABC" });
  for (const text of ["F", "Fr", "Fro", "Fron", " Front.Desk "]) {
    type("Username", text);
    await act(() => vi.advanceTimersByTimeAsync(USERNAME_CHECK_DELAY_MS - 1));
  }
  expect(checks()).toEqual([]);
  // Shown as it will be stored.
  expect([document.querySelector(".prefix-chip")?.textContent, screen.getByText("abc-front.desk").tagName]).toEqual(["abc-", "STRONG"]);
  await act(() => vi.advanceTimersByTimeAsync(1));
  expect(checks()).toEqual(["front.desk"]);
});

test("a late answer for an older name is dropped; the newest answer stands", async () => {
  vi.useFakeTimers(fakeClock);
  mount();
  rig.harness.standin.controls.addFault({ op: "usernameAvailable", kind: "delay", ms: 2_000, times: 1 });
  type("Username", "tomas");
  await act(() => vi.advanceTimersByTimeAsync(USERNAME_CHECK_DELAY_MS));
  type("Username", "newcomer");
  await act(() => vi.advanceTimersByTimeAsync(USERNAME_CHECK_DELAY_MS));
  // The older check is still held by the stand-in; the newer one has its answer.
  await act(() => until(() => rig.unanswered() === 1, "the newer answer"));
  expect(screen.getByText("lhf-newcomer is free.")).toBeTruthy();
  await act(() => vi.advanceTimersByTimeAsync(2_000));
  await settled();
  expect(checks()).toEqual(["tomas", "newcomer"]);
  expect(screen.getByText("lhf-newcomer is free.")).toBeTruthy();
  expect(screen.queryByText("That sign-in name is taken")).toBeNull();
});

test("a taken name disables Create account; an invalid edit clears the flag and sends nothing", async () => {
  vi.useFakeTimers(fakeClock);
  mount();
  type("Username", "tomas");
  await act(() => vi.advanceTimersByTimeAsync(USERNAME_CHECK_DELAY_MS));
  await settled();
  expect(screen.getByText("That sign-in name is taken")).toBeTruthy();
  expect((screen.getByRole("button", { name: "Create account" }) as HTMLButtonElement).disabled).toBe(true);
  type("Username", "to-mas");
  expect(screen.queryByText("That sign-in name is taken")).toBeNull();
  await act(() => vi.advanceTimersByTimeAsync(USERNAME_CHECK_DELAY_MS));
  expect(checks()).toEqual(["tomas"]);
});

test.each([
  { localName: "front-desk", message: "Leave out the hyphen — Zarim adds the company prefix for you." },
  { localName: "a", message: "A username needs at least 2 characters." },
  { localName: "anna@lhf", message: "A username is not an email address — leave out the @." },
  { localName: "anna.", message: "Use letters, numbers, dots and underscores, starting and ending with a letter or number." },
])("submitting $localName shows the rule's message and sends nothing", async ({ localName, message }) => {
  mount();
  type("Name", "Anna");
  type("Username", localName);
  fireEvent.submit(screen.getByRole("button", { name: "Create account" }));
  expect(await screen.findByText(message)).toBeTruthy();
  expect(rig.callsOf("createMember")).toEqual([]);
});

test("the proposed password holds the alphabet; Suggest another replaces typed text", () => {
  mount();
  const first = field("First password").value;
  expect(first).toMatch(new RegExp(`^[${FIRST_PASSWORD_ALPHABET}]{14}$`));
  type("First password", "my own words");
  fireEvent.click(screen.getByRole("button", { name: "Suggest another" }));
  expect(field("First password").value).toMatch(new RegExp(`^[${FIRST_PASSWORD_ALPHABET}]{14}$`));
});

test("a refused create keeps every field and shows the server's message", async () => {
  mount();
  type("Name", "Tomas Again");
  type("Username", "tomas");
  fireEvent.submit(screen.getByRole("button", { name: "Create account" }));
  expect(await screen.findByText("That sign-in name is taken")).toBeTruthy();
  expect([field("Name").value, field("Username").value]).toEqual(["Tomas Again", "tomas"]);
  expect(screen.getByRole("button", { name: "Create account" })).toBeTruthy();
});

test("a name and a username typed past their limits stop at them and go out whole", async () => {
  mount();
  const name = await typePastLimit(field("Name"), 120);
  const localName = await typePastLimit(field("Username"), 32, "a");
  expect([field("Name").value, field("Username").value]).toEqual([name.slice(0, 120), localName.slice(0, 32)]);
  expect(document.querySelector(".length-counter")?.textContent).toBe("120 / 120");
  await settled();
  fireEvent.submit(screen.getByRole("button", { name: "Create account" }));
  await screen.findByText("Account created");
  expect(rig.callsOf("createMember")).toEqual([[expect.objectContaining({ displayName: name.slice(0, 120), localName: localName.slice(0, 32) })]]);
});

test("the new person signs in with the handed-out first password and must change it", async () => {
  mount();
  type("Name", "  Nils Ek ");
  type("Username", "Nils");
  fireEvent.click(screen.getByRole("button", { name: /Admin/ }));
  // The preview is the sign-in name the service then hands out.
  expect(screen.getByText("lhf-nils", { selector: "strong" })).toBeTruthy();
  fireEvent.submit(screen.getByRole("button", { name: "Create account" }));
  await screen.findByText("Account created");
  expect(rig.callsOf("createMember")).toEqual([[expect.objectContaining({ localName: "nils", displayName: "Nils Ek", role: "ADMIN" })]]);

  const terms = [...document.querySelectorAll(".credential-handout dd")].map((cell) => cell.textContent ?? "");
  const [username, password] = terms;
  expect(username).toBe("lhf-nils");
  expect(password).toMatch(/^.{14}$/);
  expect(screen.queryByLabelText("First password")).toBeNull();

  const { standin } = rig.harness;
  const user = standin.state.world.users.find((u) => u.username === username);
  const signedIn = await rig.harness.fetch(`${standin.origin}/auth/v1/token?grant_type=password`, {
    method: "POST",
    headers: { apikey: standin.auth.anonKey, "content-type": "application/json" },
    body: JSON.stringify({ email: user?.email, password }),
  });
  const { access_token: token } = (await signedIn.json()) as { access_token?: string };
  expect(token).toBeTruthy();
  const session = await rig.harness.api("/v1/session", { token: token ?? null });
  expect(session.body).toMatchObject({ user: { username: "lhf-nils", mustChangePassword: true }, activeWorkspace: { role: "ADMIN" } });
});

describe("signed in as an Admin to whom the Owner handed the creation of logins", () => {
  const admin = screenRig({ login: "lhf-tomas", standin: { clock: () => Date.now() }, each: "api" });
  const adminChecks = [...Capability.options].filter((capability) => roleHasCapability("ADMIN", capability));

  test("an Admin creates Members only, and the service takes it", async () => {
    const { world } = admin.harness.standin.state;
    const tomas = world.memberships.find((m) => m.userId === demoIds.users.tomas && m.organizationId === demoIds.organization);
    if (!tomas) throw new Error("no Tomas");
    tomas.capabilities = [...adminChecks, "members.create"];
    render(<AddPersonForm prefix="lhf" isOwner={false} onClose={() => {}} />);
    expect(screen.getByText("Only the Owner appoints an Admin.")).toBeTruthy();
    expect((screen.getByRole("button", { name: /Admin/ }) as HTMLButtonElement).disabled).toBe(true);
    type("Name", "Nils Ek");
    type("Username", "nils");
    fireEvent.submit(screen.getByRole("button", { name: "Create account" }));
    await screen.findByText("Account created");
    expect(admin.callsOf("createMember")).toEqual([[expect.objectContaining({ role: "MEMBER" })]]);
    const created = world.users.find((u) => u.username === "lhf-nils");
    expect(world.memberships.find((m) => m.userId === created?.id)?.role).toBe("MEMBER");
  });
});
