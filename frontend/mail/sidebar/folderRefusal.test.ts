import { expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { translate } from "../../core/i18n/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { runFolderCommand, topLevelFolder } from "./runFolderCommand.js";

// A folder name the stand-in refuses, sent as the side bar sends it.
const rig = screenRig({ each: "api" });

test("a 300-character folder name is refused by its name, and the alert says why; nothing is sent", async () => {
  const mailbox = rig.harness.standin.state.world.mailboxes.find((candidate) => candidate.kind === "SHARED");
  if (!mailbox) throw new Error("the seed has a shared mailbox");
  const alert = vi.fn();
  const refresh = vi.fn(async () => {});
  await runFolderCommand("new", topLevelFolder(mailbox.id), { api: apiClient, confirm: () => true, askName: async () => "F".repeat(300), alert, text: translate, refresh });
  expect(alert).toHaveBeenCalledTimes(1);
  expect(alert.mock.calls).toEqual([["Folder name: at most 255 characters"]]);
  expect(rig.callsOf("createFolder")).toEqual([]);
  expect(refresh).not.toHaveBeenCalled();
  expect(rig.harness.standin.state.world.folders.some((folder) => folder.path.startsWith("FFF"))).toBe(false);
});
