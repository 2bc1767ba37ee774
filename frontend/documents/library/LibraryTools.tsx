import { Suspense, type ReactNode } from "react";
import type { StoredFile } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import type { GeneratedAttachment } from "../generator/DocumentGenerator.js";
import { ToolPlaceholder } from "../stage/ToolDialog.js";
import { isPdfDocument } from "./libraryRules.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

// Each tool's code loads the first time it is opened.
const PdfEditor = onFirstUse(() => import("../editor/PdfEditor.js").then((m) => m.PdfEditor), <ToolPlaceholder />);
const TemplateDesigner = onFirstUse(() => import("../designer/TemplateDesigner.js").then((m) => m.TemplateDesigner), <ToolPlaceholder />);
const DocumentGenerator = onFirstUse(() => import("../generator/DocumentGenerator.js").then((m) => m.DocumentGenerator), <ToolPlaceholder />);
const FilePreview = onFirstUse(() => import("../preview/FilePreview.js").then((m) => m.FilePreview), null);

/** Which tools are open over the library, each for its document or form. */
export interface OpenTools {
  editing: StoredFile | null;
  previewing: StoredFile | null;
  designing: { file: Pick<StoredFile, "id" | "filename">; templateId: string | null } | null;
  generating: string | null;
}

export const NO_TOOLS: OpenTools = { editing: null, previewing: null, designing: null, generating: null };

export interface LibraryToolsProps {
  tools: OpenTools;
  setTools: (change: (tools: OpenTools) => OpenTools) => void;
}

// Each tool is a dialog over the whole view; its placeholder stands in the same place while it loads.
function Overlay({ children }: { children: ReactNode }) {
  return <Suspense fallback={<ToolPlaceholder />}>{children}</Suspense>;
}

const compose = (attachment: GeneratedAttachment) => useMailStore.getState().openCompose({ attachments: [attachment] });

/** The preview, the PDF editor, the template designer and the generator, as the library opened them. */
export function LibraryTools({ tools, setTools }: LibraryToolsProps) {
  const { editing, previewing, designing, generating } = tools;
  const close = (tool: keyof OpenTools) => setTools((t) => ({ ...t, [tool]: null }));
  return (
    <>
      {previewing && (
        <FilePreview
          fileId={previewing.id}
          filename={previewing.filename}
          mimeType={previewing.mimeType}
          onEdit={isPdfDocument(previewing) ? () => setTools((t) => ({ ...t, editing: previewing, previewing: null })) : undefined}
          onClose={() => close("previewing")}
        />
      )}
      {editing && (
        <Overlay>
          <PdfEditor
            key={editing.id}
            fileId={editing.id}
            filename={editing.filename}
            onAttach={(attachment) => {
              compose(attachment);
              close("editing");
            }}
            onClose={() => close("editing")}
          />
        </Overlay>
      )}
      {designing && (
        <Overlay>
          <TemplateDesigner
            fileId={designing.file.id}
            filename={designing.file.filename}
            templateId={designing.templateId}
            onSaved={() => close("designing")}
            onClose={() => close("designing")}
          />
        </Overlay>
      )}
      {generating && (
        <Overlay>
          <DocumentGenerator
            templateId={generating}
            onAttach={(attachment) => {
              compose(attachment);
              close("generating");
            }}
            onClose={() => close("generating")}
          />
        </Overlay>
      )}
    </>
  );
}
