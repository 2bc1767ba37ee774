import { cleanup, fireEvent, render, renderHook, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import type { MessageDetail } from "../../core/contract/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { bindShortcuts } from "../../shell/shortcuts/index.js";
import { mailKeyCommands } from "../commands/index.js";
import { LinkReferenceDialog } from "./LinkReferenceDialog.js";
import { closeLinkReference, useLinkReferenceStore } from "./linkReference.js";

// `l` on the open message files it under a reference chosen in a dialog, against the stand-in.
const rig = screenRig();
afterEach(() => {
  cleanup();
  closeLinkReference();
});

const world = () => rig.harness.standin.state.world;

/** Presses `l` with the mail keys bound for `selected`; answers whether a command took it. */
function pressL(selected: MessageDetail | null): boolean {
  const binding = renderHook(() => bindShortcuts(mailKeyCommands(selected)));
  const event = new KeyboardEvent("keydown", { key: "l", bubbles: true, cancelable: true });
  window.dispatchEvent(event);
  binding.unmount();
  return event.defaultPrevented;
}

describe("linking a message to a reference", () => {
  test("without an open message the key does nothing", () => {
    expect(pressL(null)).toBe(false);
    expect(useLinkReferenceStore.getState().message).toBeNull();
  });

  test("l opens the dialog for the open message, and Link files it under the chosen reference", async () => {
    const loose = world().messages.find((m) => m.referenceId === null && !m.isOutbound);
    const target = world().references.find((r) => r.state === "ACTIVE");
    if (!loose || !target) throw new Error("the seed has no loose message or no active reference");
    const message = await rig.context.api.message(loose.id);
    expect(pressL(message)).toBe(true);
    render(<LinkReferenceDialog />);
    const dialog = await screen.findByRole("dialog", { name: "Link to a shipment" });
    const select = within(dialog).getByRole("combobox") as HTMLSelectElement;
    await until(() => select.options.length > 1, "the references");
    expect((within(dialog).getByRole("button", { name: "Link" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(select, { target: { value: target.id } });
    fireEvent.click(within(dialog).getByRole("button", { name: "Link" }));
    await until(() => screen.queryByRole("dialog") === null, "the dialog closed");
    expect(world().messages.find((m) => m.id === loose.id)?.referenceId).toBe(target.id);
  });
});
