import { createRoot } from "react-dom/client";
import { apiClient } from "../../core/api/index.js";
import { TemplateDesigner } from "../designer/TemplateDesigner.js";
import { PdfEditor } from "../editor/PdfEditor.js";
import { DocumentGenerator } from "../generator/DocumentGenerator.js";

// Browser tests open the designer, the generator and the editor by themselves over the signed-in page, as
// the documents library would, and read back what they reported through `window.documentTools`.

interface Reported {
  savedTemplateId?: string;
  generated?: number;
}

const reported: Reported = {};
Object.assign(window, { documentTools: reported });

function holder(): HTMLDivElement {
  const element = document.createElement("div");
  element.style.cssText = "position:fixed;inset:0;display:flex;z-index:50;background:var(--bg)";
  document.body.append(element);
  return element;
}

/** Stores `bytes` as a PDF in the documents and gives its id. */
export async function storePdf(bytes: Uint8Array, name: string): Promise<string> {
  const { fileId } = await apiClient.uploadFile({ name, type: "application/pdf", size: bytes.byteLength, bytes: async () => bytes.slice().buffer });
  return fileId;
}

export function mountDesigner(fileId: string, filename: string): void {
  const element = holder();
  const root = createRoot(element);
  const close = () => {
    root.unmount();
    element.remove();
  };
  root.render(
    <TemplateDesigner
      fileId={fileId}
      filename={filename}
      onClose={close}
      onSaved={(id) => {
        reported.savedTemplateId = id;
        close();
      }}
    />,
  );
}

export function mountGenerator(templateId: string): void {
  const element = holder();
  const root = createRoot(element);
  root.render(
    <DocumentGenerator
      templateId={templateId}
      onClose={() => {
        root.unmount();
        element.remove();
      }}
      onGenerated={() => {
        reported.generated = (reported.generated ?? 0) + 1;
      }}
    />,
  );
}

export function mountEditor(fileId: string, filename: string): void {
  const element = holder();
  const root = createRoot(element);
  const close = () => {
    root.unmount();
    element.remove();
  };
  root.render(<PdfEditor fileId={fileId} filename={filename} onClose={close} />);
}
