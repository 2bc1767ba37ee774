// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { SignaturesPage } from "./SignaturesPage.js";

// The signatures page against the stand-in's demo workspace, signed in as its Owner, Mira; under
// a full DOM, as the sanitiser has in the web view.

const rig = screenRig();
afterEach(cleanup);

const books = () => {
  const found = rig.harness.standin.state.world.books[demoIds.organization];
  if (!found) throw new Error("no books");
  return found;
};
const settled = () => answered(rig, "the stand-in's answers");
const cardOf = (name: string) => within(screen.getByRole("article", { name }));
const htmlBox = () => document.querySelector("textarea[rows='8']") as HTMLTextAreaElement;
const formPreview = () => screen.getByTestId("signature-form-preview");

async function mount() {
  await act(() => useMailStore.getState().loadMailboxes());
  render(<SignaturesPage />);
  await settled();
}

function setRole(role: "ADMIN" | "MEMBER") {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap?.activeWorkspace) throw new Error("no session");
  useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role } } });
}

describe("the cards", () => {
  test("preview each frame signed as the user, with the personal line only where the frame allows it", async () => {
    books().personalLines.set(useSessionStore.getState().bootstrap?.activeWorkspace?.membershipId ?? "", "Direct <line> & more");
    await mount();
    const standard = cardOf("Company standard");
    expect(standard.getByText("Every mailbox · new and replies · default")).toBeTruthy();
    const preview = standard.getByText(/Mira Lindqvist/).closest(".signature-preview");
    expect(preview?.innerHTML).toContain("Direct &lt;line&gt; &amp; more");
    expect(cardOf("Operations reply").getByText("ops@lindqvisthale.example · replies · default")).toBeTruthy();
    expect(screen.getByText(/These frames leave room for one line of your own/)).toBeTruthy();
  });

  test("a frame with a script and an event handler shows neither, on its card or in the form", async () => {
    books().signatures.push({
      id: crypto.randomUUID(),
      name: "Hostile",
      contentHtml: '<p onclick="alert(1)">Hi {{name}}</p><script>window.ran = true</script><img src="x" onerror="window.ran = true">',
      mailboxId: null,
      mailboxAddress: null,
      useFor: "new",
      isDefault: false,
      allowPersonalLine: false,
      legalDisclaimer: null,
    });
    await mount();
    const preview = document.querySelectorAll(".signature-card .signature-preview")[2];
    expect(preview?.textContent).toBe("Hi Mira Lindqvist");
    expect(preview?.querySelector("script, [onclick], [onerror]")).toBeNull();
    fireEvent.click(cardOf("Hostile").getByRole("button", { name: "Edit" }));
    expect(formPreview().querySelector("script, [onclick], [onerror]")).toBeNull();
    expect((window as { ran?: boolean }).ran).toBeUndefined();
  });
});

describe("the editor", () => {
  test("the empty form previews the user's name, title, company and first mailbox; a chip inserts at the caret", async () => {
    await mount();
    expect(screen.getByRole("heading", { name: "New signature" })).toBeTruthy();
    expect(formPreview().innerHTML).toBe(
      "<p><strong>Mira Lindqvist</strong><br>Managing director<br>Lindqvist &amp; Hale Freight<br>ops@lindqvisthale.example</p>",
    );
    const box = htmlBox();
    fireEvent.change(box, { target: { value: "<p>AB</p>" } });
    box.setSelectionRange(4, 5);
    fireEvent.click(screen.getByRole("button", { name: "company" }));
    expect(htmlBox().value).toBe("<p>A{{company}}</p>");
  });

  test("creating sends every field with the disclaimer trimmed, empties the form and lists the new card", async () => {
    await mount();
    fireEvent.change(screen.getByPlaceholderText("Name this signature"), { target: { value: "Desk" } });
    fireEvent.change(screen.getByPlaceholderText("Appended to every message that uses this signature"), { target: { value: "   " } });
    fireEvent.click(screen.getByRole("button", { name: "Create signature" }));
    await waitFor(() => expect(screen.queryByRole("article", { name: "Desk" }) !== null).toBe(true));
    expect(rig.callsOf("saveSignature")[0]?.[0]).toMatchObject({ id: null, name: "Desk", legalDisclaimer: null, useFor: "both" });
    expect((screen.getByPlaceholderText("Name this signature") as HTMLInputElement).value).toBe("");
  });

  test("a refused save shows the server's message and keeps the form; editing saves over the same id", async () => {
    rig.harness.standin.controls.addFault({
      op: "saveSignature",
      kind: "status",
      status: 422,
      envelope: { code: "VALIDATION_FAILED", message: "name is required" },
      times: 1,
    });
    await mount();
    fireEvent.click(cardOf("Operations reply").getByRole("button", { name: "Edit" }));
    expect(screen.getByRole("heading", { name: "Edit signature" })).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText("Name this signature"), { target: { value: "Ops replies" } });
    fireEvent.click(screen.getByRole("button", { name: "Save changes" }));
    await settled();
    expect(screen.getByRole("alert").textContent).toBe("name is required");
    expect((screen.getByPlaceholderText("Name this signature") as HTMLInputElement).value).toBe("Ops replies");
    fireEvent.click(screen.getByRole("button", { name: "Save changes" }));
    await waitFor(() => expect(screen.queryByRole("article", { name: "Ops replies" }) !== null).toBe(true));
    const [first, second] = rig.callsOf("saveSignature");
    expect(second?.[0]).toEqual(first?.[0]);
    expect(books().signatures.map((s) => s.name)).toEqual(["Company standard", "Ops replies"]);
  });

  test("Delete asks nothing and the card leaves after the reload", async () => {
    await mount();
    fireEvent.click(cardOf("Operations reply").getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(screen.queryByRole("article", { name: "Operations reply" }) === null).toBe(true));
  });

  test.each([
    { deleted: "Operations reply", editor: "New signature" },
    { deleted: "Company standard", editor: "Edit signature" },
  ])("deleting $deleted while Operations reply is edited leaves the editor on $editor", async ({ deleted, editor }) => {
    await mount();
    fireEvent.click(cardOf("Operations reply").getByRole("button", { name: "Edit" }));
    fireEvent.click(cardOf(deleted).getByRole("button", { name: "Delete" }));
    await settled();
    expect(screen.queryByRole("article", { name: deleted })).toBeNull();
    expect(screen.getByRole("heading", { name: editor })).toBeTruthy();
  });
});

test.each([
  ["an admin edits", "ADMIN", true],
  ["a member only reads", "MEMBER", false],
] as const)("%s", async (_case, role, edits) => {
  setRole(role);
  await mount();
  expect(document.querySelectorAll(".signature-card")).toHaveLength(2);
  expect(screen.queryAllByRole("button", { name: "Edit" }).length > 0).toBe(edits);
  expect(screen.queryByRole("button", { name: "Create signature" }) !== null).toBe(edits);
  expect(screen.getByText(/These frames leave room/)).toBeTruthy();
});

test("a failed read offers Try again instead of an empty list", async () => {
  rig.harness.standin.controls.addFault({ op: "signatures", kind: "status", status: 500, envelope: null, times: 1 });
  render(<SignaturesPage />);
  await waitFor(() => expect(screen.queryByRole("button", { name: "Try again" }) !== null).toBe(true));
  expect(screen.queryByText("No signatures yet.")).toBeNull();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await waitFor(() => expect(screen.queryByText("Company standard") !== null).toBe(true));
});
