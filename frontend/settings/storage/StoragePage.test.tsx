import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { formatBytes } from "../../styles/settings/formatBytes.js";
import { StoragePage, type StorageSection } from "./StoragePage.js";

// The page against the stand-in's demo workspace, signed in as its Owner.

const rig = screenRig();
afterEach(cleanup);

const world = () => rig.harness.standin.state.world;
const settled = () => answered(rig, "the stand-in's answers");
const tile = (label: string) => screen.getByText(label, { selector: ".set-tile-label" }).closest(".set-tile");
const panels = () => [...document.querySelectorAll(".set-panel h2, .set-target h3")].map((heading) => heading.textContent);
const fail = (op: string) => rig.harness.standin.controls.addFault({ op, kind: "status", status: 503, envelope: null, times: 1 });

async function mount(section?: StorageSection) {
  render(<StoragePage section={section} />);
  await settled();
}

describe("sections", () => {
  test.each([
    ["storage", "Storage", ["Storage", "What Zarim has read", "File scopes"]],
    ["integrations", "Business integrations", ["Sources", "Google Drive", "OneDrive / SharePoint"]],
    [undefined, "Files & integrations", ["Storage", "What Zarim has read", "Sources", "Google Drive", "OneDrive / SharePoint", "File scopes"]],
  ] as const)("%s: the head %j and its panels", async (section, head, shown) => {
    await mount(section);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe(head);
    expect(panels()).toEqual(shown);
    expect(rig.callsOf("filesUsage").length + rig.callsOf("settingsOverview").length + rig.callsOf("extractionSummary").length).toBe(3);
  });
});

describe("figures", () => {
  test("the files usage decides the used size and its count; each extraction state is a chip", async () => {
    const kept = world().files.filter((f) => f.organizationId === demoIds.organization && f.state === "READY");
    await mount("storage");
    expect(tile("Documents stored")?.textContent).toContain(formatBytes(kept.reduce((sum, f) => sum + f.sizeBytes, 0)));
    expect(tile("Files kept")?.textContent).toContain(String(kept.length));
    const summary = await rig.context.api.extractionSummary();
    const labels: Record<string, string> = { DONE: "Done", PENDING: "Pending", RUNNING: "Running", OCR_REQUIRED: "OCR required", UNSUPPORTED: "Unsupported" };
    expect([...document.querySelectorAll(".set-chip")].map((chip) => chip.textContent)).toEqual(
      Object.entries(summary).map(([state, count]) => `${labels[state]} · ${count}`),
    );
    expect(document.querySelector(".notice-bar")).toBeNull();
  });

  test("over the limit: a full meter, the tile tone bad, and the notice that mail is unaffected", async () => {
    const [file] = world().files.filter((f) => f.organizationId === demoIds.organization && f.state === "READY");
    if (!file) throw new Error("no file");
    world().files.push({ ...file, id: crypto.randomUUID(), sizeBytes: 6 * 1024 ** 3 });
    await mount("storage");
    expect(tile("Documents stored")?.classList.contains("tone-bad")).toBe(true);
    expect(document.querySelector(".set-meter-head")?.textContent).toBe("100%");
    expect(document.querySelector(".notice-bar")?.textContent).toBe(
      "Storage is full. Mail is unaffected; new files are not being kept until space is freed.",
    );
  });

  test("a failed files usage falls back to the overview, says so, and Try again reads it alone", async () => {
    fail("filesUsage");
    const overview = await rig.context.api.settingsOverview();
    rig.calls.length = 0;
    await mount("storage");
    expect(tile("Documents stored")?.textContent).toContain(formatBytes(overview.storage?.files ?? -1));
    expect(tile("Files kept")?.textContent).toContain("0");
    expect(screen.getByRole("alert").textContent).toContain("Some of the storage figures could not be loaded.");
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await settled();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(rig.callsOf("filesUsage")).toHaveLength(2);
    expect(rig.callsOf("extractionSummary")).toHaveLength(1);
  });

  test("an empty or failed extraction summary shows no chips panel", async () => {
    fail("extractionSummary");
    await mount("storage");
    expect(panels()).not.toContain("What Zarim has read");
  });
});
