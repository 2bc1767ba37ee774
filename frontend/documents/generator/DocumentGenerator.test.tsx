
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import {
  buildActiveWorkspace,
  buildDocumentPreset,
  buildDocumentTemplate,
  buildPortalOverview,
  buildReference,
  buildSessionBootstrap,
  buildTemplateField,
  buildUser,
} from "../../core/contract/fixtures/index.js";
import type { PortalOverview } from "../../core/contract/index.js";
import { addFakeFiles, FAKE_DOWNLOADS as DOWNLOADS } from "../../core/desktop/testing/fakeFiles.js";
import { createFakeHost, type FakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { answerCloseQuestion, closeQuestion } from "../testing/closeQuestion.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { makeArtworkPdf, makeImage } from "../testing/pdfFixtures.js";
import { DocumentGenerator, type DocumentGeneratorProps } from "./DocumentGenerator.js";

beforeAll(useRendererInThisThread);

const REF = "0b4f2a52-8d47-4c55-9d7d-4b6f3f1f0a11";
const OTHER_REF = "1c5f2a52-8d47-4c55-9d7d-4b6f3f1f0a22";
const RELATIONSHIP = "2d6f2a52-8d47-4c55-9d7d-4b6f3f1f0a33";

const template = buildDocumentTemplate({
  id: "t-1",
  name: "Voucher",
  pdfFileId: "pdf-1",
  fields: [
    buildTemplateField({ key: "prov_name", label: "Provider name", presetGroup: "Provider", required: false, source: undefined }),
    buildTemplateField({ key: "prov_logo", label: "Logo", kind: "IMAGE", presetGroup: "Provider", required: false, source: undefined }),
    buildTemplateField({ key: "code", label: "Code", required: true, source: undefined }),
    buildTemplateField({ key: "client", label: "Client", required: true, source: "client_name" }),
  ],
});
const harbour = buildDocumentPreset({ id: "p-1", groupName: "Provider", name: "Harbour", valuesJson: { prov_name: "Harbour Freight" }, imageFileId: "img-1" });

let artwork: Uint8Array;
beforeAll(async () => {
  artwork = await makeArtworkPdf();
});

function serve(options: { role?: "OWNER" | "MEMBER"; resolved?: Record<string, string>; logoFails?: boolean } = {}) {
  useSessionStore.setState({
    bootstrap: buildSessionBootstrap({ user: buildUser({ displayName: "Ana Costa" }), activeWorkspace: buildActiveWorkspace({ role: options.role ?? "OWNER", name: "Harbour Ltd" }) }),
  });
  vi.spyOn(apiClient, "references").mockResolvedValue([buildReference({ id: REF, title: "Job 17", state: "ACTIVE" }), buildReference({ id: OTHER_REF, title: "Job 18", state: "ACTIVE" })]);
  vi.spyOn(apiClient, "portalOverview").mockResolvedValue(
    buildPortalOverview({ portal: { slug: "p" } as PortalOverview["portal"], shares: [{ id: "s-1", target_kind: "REFERENCE", target_id: REF, relationship_id: RELATIONSHIP }] }),
  );
  vi.spyOn(apiClient, "template").mockResolvedValue(template);
  vi.spyOn(apiClient, "resolveTemplate").mockResolvedValue({ values: options.resolved ?? { client: "Nordic AB" } });
  vi.spyOn(apiClient, "fileBytes").mockImplementation(async (id) => {
    if (id === "img-1" && options.logoFails) throw new Error("gone");
    return (id === "img-1" ? makeImage("png") : artwork).slice().buffer;
  });
  vi.spyOn(apiClient, "documentPresets").mockResolvedValue([harbour]);
  return {
    upload: vi.spyOn(apiClient, "uploadFile").mockResolvedValue({ fileId: "out-1" }),
    record: vi.spyOn(apiClient, "recordGenerated").mockResolvedValue({}),
    attach: vi.spyOn(apiClient, "attachPaymentDocument").mockRejectedValue(new Error("no payment")),
    share: vi.spyOn(apiClient, "sharePortalObject").mockResolvedValue({}),
  };
}

const open = async (props: Partial<DocumentGeneratorProps> = {}) => {
  const onGenerated = vi.fn();
  render(<DocumentGenerator templateId="t-1" onClose={() => undefined} onGenerated={onGenerated} {...props} />);
  await screen.findByText("3 fields · 1 saved list");
  return { onGenerated };
};
const generateButton = () => screen.getByRole("button", { name: "Generate" });
const input = (label: string) => screen.getByLabelText(label, { exact: false }) as HTMLInputElement;

beforeEach(() => vi.useRealTimers());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("DocumentGenerator", () => {
  test("Generate waits for every required value, naming what is still needed", async () => {
    serve();
    await open();
    expect(input("Client").value).toBe("Nordic AB");
    // A value the server resolved is marked as filled in, but it came from no saved set.
    expect(input("Client").closest(".is-prefilled")).not.toBeNull();
    expect(screen.queryByText(/came from a saved set/)).toBeNull();
    expect(generateButton().hasAttribute("disabled")).toBe(true);
    expect(generateButton().title).toBe("Still needed: Code");
    const mark = () => screen.getByText("Code").querySelector(".req");
    expect(mark()?.classList.contains("is-met")).toBe(false);
    fireEvent.change(input("Code"), { target: { value: "A-17" } });
    expect(mark()?.classList.contains("is-met")).toBe(true);
    expect(generateButton().hasAttribute("disabled")).toBe(false);
    expect(generateButton().title).toBe("Make the PDF and keep it in Documents");
    fireEvent.change(input("Client"), { target: { value: "Nordic Freight" } });
    expect(input("Client").closest(".is-prefilled")).toBeNull();
  });

  test("Escape leaves a field first; a typed value makes it ask before closing, until the document is made", async () => {
    serve();
    const onClose = vi.fn();
    await open({ onClose });
    const escape = () => fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
    input("Code").focus();
    fireEvent.change(input("Code"), { target: { value: "A-17" } });
    escape();
    expect(document.activeElement).toBe(screen.getByRole("dialog"));
    escape();
    answerCloseQuestion("Keep editing");
    expect(onClose).not.toHaveBeenCalled();

    fireEvent.click(generateButton());
    await screen.findByText("Saved to your documents");
    escape();
    expect(closeQuestion()).toBeNull();
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  test("a saved set fills its group and its logo; the empty choice clears them but keeps the marks", async () => {
    serve();
    await open();
    const picker = screen.getByRole("combobox", { name: "Provider" });
    fireEvent.change(picker, { target: { value: "p-1" } });
    expect(await screen.findByText("Logo ready")).toBeTruthy();
    expect(input("Provider name").value).toBe("Harbour Freight");
    expect(screen.getByText("2 values came from a saved set. Check them before this goes out.")).toBeTruthy();
    fireEvent.change(picker, { target: { value: "" } });
    expect(input("Provider name").value).toBe("");
    expect(screen.getByText("The logo comes from the set you choose")).toBeTruthy();
    expect(screen.getByText(/^2 values came/)).toBeTruthy();
  });

  test("a logo that cannot be fetched says so and the set's text still applies", async () => {
    serve({ logoFails: true });
    await open();
    fireEvent.change(screen.getByRole("combobox", { name: "Provider" }), { target: { value: "p-1" } });
    expect(await screen.findByText("That set has a logo Zarim could not load")).toBeTruthy();
    expect(input("Provider name").value).toBe("Harbour Freight");
  });

  test.each([
    ["an owner manages the sets", "OWNER", true],
    ["a member is told to ask", "MEMBER", false],
  ] as const)("%s", async (_, role, manages) => {
    serve({ role });
    vi.mocked(apiClient.documentPresets).mockResolvedValue([]);
    await open();
    expect(screen.queryByRole("button", { name: "Manage" }) !== null).toBe(manages);
    expect(screen.getByText(manages ? /Add one so it is a single click next time/ : /Ask an admin to add one/)).toBeTruthy();
  });

  test.each([
    ["with a payment, kept on the shared reference", { referenceId: REF, paymentId: "pay-1" }, REF, "Saved, filed and shared to the client portal", true],
    ["with a payment, filed elsewhere", { referenceId: REF, paymentId: "pay-1" }, OTHER_REF, "Saved and attached to the payment", false],
    ["on a reference without a portal share", {}, OTHER_REF, "Saved and filed on the reference", false],
    ["in the documents only", {}, "", "Saved to your documents", false],
  ])("Generate %s", async (_, props, fileOn, status, shares) => {
    const calls = serve();
    const { onGenerated } = await open(props);
    fireEvent.change(input("Code"), { target: { value: "A/17" } });
    fireEvent.change(screen.getByRole("combobox", { name: "File it on" }), { target: { value: fileOn } });
    expect(screen.queryByText(/Share it to the client portal/) !== null).toBe(shares);
    fireEvent.click(generateButton());
    expect(await screen.findByText(status)).toBeTruthy();
    expect(calls.upload.mock.calls[0]?.[0]).toMatchObject({ name: "Voucher - A-17.pdf", type: "application/pdf" });
    expect(calls.record).toHaveBeenCalledWith({
      templateId: "t-1",
      name: "Voucher - A-17.pdf",
      values: { client: "Nordic AB", code: "A/17" },
      prefilledFields: ["client"],
      outputFileId: "out-1",
      referenceId: fileOn === "" ? null : fileOn,
    });
    expect(calls.attach).toHaveBeenCalledTimes("paymentId" in props ? 1 : 0);
    expect(calls.share.mock.calls).toEqual(shares ? [[{ relationshipId: RELATIONSHIP, targetKind: "FILE", targetId: "out-1", note: "Voucher - A-17.pdf" }]] : []);
    expect(onGenerated).toHaveBeenCalledTimes(1);
  });

  test("a failed record shows its message and leaves the generator open", async () => {
    const calls = serve();
    calls.record.mockRejectedValue(new Error("Recording failed"));
    const { onGenerated } = await open();
    fireEvent.change(input("Code"), { target: { value: "A-17" } });
    fireEvent.click(generateButton());
    expect(await screen.findByText("Recording failed")).toBeTruthy();
    expect(onGenerated).not.toHaveBeenCalled();
  });

  test("the download's address is released a moment after the download starts", async () => {
    serve();
    await open();
    const made = vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:pdf");
    const revoke = vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => undefined);
    const clicks: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicks.push(this.download);
      expect(revoke).not.toHaveBeenCalled();
    });
    fireEvent.change(input("Code"), { target: { value: "A-17" } });
    fireEvent.click(screen.getByRole("button", { name: "Download" }));
    expect(await screen.findByText("Downloaded")).toBeTruthy();
    expect(made).toHaveBeenCalledTimes(1);
    expect(clicks).toEqual(["Voucher - A-17.pdf"]);
    await waitFor(() => expect(revoke).toHaveBeenCalledWith("blob:pdf"));
  });

  describe("in the desktop shell, Downloaded is said only once the host has written the file", () => {
    let host: FakeHost | undefined;
    afterEach(() => host?.uninstall());

    test.each([
      { name: "written into Downloads", refuse: null, cancel: false, said: "Downloaded", written: [`${DOWNLOADS}/Voucher - A-17.pdf`] },
      { name: "a write the host refuses", refuse: "the disk is full", cancel: false, said: "the disk is full", written: [] },
      { name: "no Downloads folder, and the save dialog cancelled", refuse: null, cancel: true, said: null, written: [] },
    ])("$name", async ({ refuse, cancel, said, written }) => {
      serve();
      host = createFakeHost();
      const files = addFakeFiles(host);
      if (refuse)
        host.handle("plugin:fs|write_file", () => {
          throw refuse;
        });
      if (cancel) {
        host.handle("plugin:path|resolve_directory", () => {
          throw "the Downloads folder could not be determined";
        });
        host.handle("plugin:dialog|save", () => null);
      }
      host.install();
      await open();
      fireEvent.change(input("Code"), { target: { value: "A-17" } });
      fireEvent.click(screen.getByRole("button", { name: "Download" }));
      const asked = cancel ? "plugin:dialog|save" : "plugin:fs|write_file";
      await waitFor(() => expect(host?.calls.some((call) => call.cmd === asked)).toBe(true));
      await waitFor(() => expect(screen.getByRole("button", { name: "Download" }).hasAttribute("disabled")).toBe(false));
      if (said) expect(await screen.findByText(said)).toBeTruthy();
      if (said !== "Downloaded") expect(screen.queryByText("Downloaded")).toBeNull();
      expect([...files.keys()]).toEqual(written);
    });
  });

  test("attach hands over the PDF in Base64; without a host for it the button is absent", async () => {
    serve();
    const onAttach = vi.fn();
    await open({ onAttach });
    fireEvent.click(screen.getByRole("button", { name: "Attach to an email" }));
    await waitFor(() => expect(onAttach).toHaveBeenCalledTimes(1));
    const [attachment] = onAttach.mock.calls[0] as [{ filename: string; mimeType: string; contentBase64: string }];
    expect([attachment.mimeType, atob(attachment.contentBase64).slice(0, 5)]).toEqual(["application/pdf", "%PDF-"]);
    cleanup();
    await open();
    expect(screen.queryByRole("button", { name: "Attach to an email" })).toBeNull();
  });

  test("the preview shows the filled PDF inline and refreshes on demand", async () => {
    serve();
    await open();
    fireEvent.click(screen.getByRole("button", { name: "Show me" }));
    const refresh = await screen.findByRole("button", { name: "Refresh" });
    const shown = () => document.querySelector(".generator-preview .preview-inline");
    await waitFor(() => expect(shown()?.querySelector(".pdf-skeleton")).toBeNull());
    expect(shown()?.querySelector(".auth-error")).toBeNull();
    expect(screen.queryByText(/Fill the form in/)).toBeNull();
    const first = shown();
    await act(async () => {
      fireEvent.click(refresh);
    });
    await waitFor(() => expect(shown()).not.toBe(first));
  });

  test("a template that cannot be fetched shows its message and every PDF action says it is still loading", async () => {
    serve();
    vi.mocked(apiClient.fileBytes).mockRejectedValue("no");
    render(<DocumentGenerator templateId="t-1" onClose={() => undefined} onGenerated={() => undefined} />);
    expect(await screen.findByText("Could not open that template")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Download" }));
    expect(await screen.findByText("That template is still loading")).toBeTruthy();
  });
});
