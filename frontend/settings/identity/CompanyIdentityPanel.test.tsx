import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { CompanyIdentityPanel } from "./CompanyIdentityPanel.js";
import { LOGO_TOO_LARGE } from "./logoFile.js";

// Company identity against the stand-in's demo workspace, signed in as its Owner.

const rig = screenRig();
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const nameField = () => screen.getByLabelText("Company name") as HTMLInputElement;
const picker = () => screen.getByLabelText("Logo file") as HTMLInputElement;
/** A file of `size` bytes that begins as a PNG does. */
const png = (size = 8) => {
  const bytes = new Uint8Array(size);
  bytes.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a].slice(0, size));
  return new File([bytes], "logo.png", { type: "image/png" });
};

/** The session refreshes from the stand-in after each change; the rig's session answers it. */
function refreshFromRig() {
  useSessionStore.setState({
    refresh: async () => {
      const bootstrap = await rig.context.api.session();
      useSessionStore.setState({ bootstrap });
    },
  });
}

function choose(file: File) {
  Object.defineProperty(picker(), "files", { value: [file], configurable: true });
  fireEvent.change(picker());
}

async function mount() {
  refreshFromRig();
  render(<CompanyIdentityPanel onBack={() => {}} />);
  await settled();
}

describe("the logo", () => {
  test("an upload is sent as base64 of its type, the session refreshed, and the same file again uploads again", async () => {
    await mount();
    expect(button("Add your logo")).toBeTruthy();
    choose(png());
    await settled();
    await waitFor(() => expect(screen.getByAltText("Workspace logo")).toBeTruthy());
    expect(button("Change logo")).toBeTruthy();
    await waitFor(() => expect(button("Change logo").disabled).toBe(false));
    choose(png());
    await settled();
    expect(rig.callsOf("setBrandLogo")).toEqual([
      ["iVBORw0KGgo=", "image/png"],
      ["iVBORw0KGgo=", "image/png"],
    ]);
    await waitFor(() => expect(button("Remove").disabled).toBe(false));
    fireEvent.click(button("Remove"));
    await settled();
    await waitFor(() => expect(screen.queryByAltText("Workspace logo")).toBeNull());
  });

  test("a text file named as a PNG is refused before anything is sent", async () => {
    await mount();
    choose(new File(["not a picture"], "logo.png", { type: "image/png" }));
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("Logo: use a PNG or JPEG image"));
    expect(rig.callsOf("setBrandLogo")).toEqual([]);
  });

  test("a file over 1 MB is refused before anything is sent", async () => {
    await mount();
    choose(png(1_000_001));
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe(LOGO_TOO_LARGE));
    expect(rig.callsOf("setBrandLogo")).toEqual([]);
  });
});

describe("the name", () => {
  test.each([
    ["unchanged", null, true],
    ["only blanks", "   ", true],
    ["a new name", "Lindqvist & Hale Logistics", false],
  ])("Save with %s: disabled %s", async (_case, typed, disabled) => {
    await mount();
    if (typed !== null) fireEvent.change(nameField(), { target: { value: typed } });
    expect(button("Save").disabled).toBe(disabled);
  });

  test("the Owner's new name is sent trimmed and the session shows it", async () => {
    await mount();
    fireEvent.change(nameField(), { target: { value: "  Lindqvist & Hale Logistics " } });
    fireEvent.click(button("Save"));
    await settled();
    expect(rig.callsOf("renameWorkspace")).toEqual([["Lindqvist & Hale Logistics"]]);
    await waitFor(() => expect(useSessionStore.getState().bootstrap?.activeWorkspace?.name).toBe("Lindqvist & Hale Logistics"));
  });

  test("an Admin may change the logo but not the name", async () => {
    const bootstrap = useSessionStore.getState().bootstrap;
    if (!bootstrap?.activeWorkspace) throw new Error("no session");
    useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role: "ADMIN" } } });
    render(<CompanyIdentityPanel onBack={() => {}} />);
    expect([nameField().disabled, button("Save").disabled, button("Add your logo").disabled]).toEqual([true, true, false]);
    expect(screen.getByText("Only the Owner renames the workspace.")).toBeTruthy();
  });
});
