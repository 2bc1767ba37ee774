import { useRef, useState, type ChangeEvent, type CSSProperties, type DragEvent } from "react";
import type { DocumentTemplate, StoredFile } from "../../core/contract/index.js";
import { downloadFile } from "../../core/desktop/index.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { ContextMenu, useContextMenuTrigger } from "../../shell/ContextMenu.js";
import { counted } from "../../shell/counted.js";
import { PaneResizer, usePaneStore } from "../../shell/panes/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { formatBytes } from "../../styles/settings/formatBytes.js";
import "../../styles/sheets/documents.js";
import { DocumentDetail } from "./DocumentDetail.js";
import { DocumentTable } from "./DocumentTable.js";
import { FormsStrip } from "./FormsStrip.js";
import { LibraryTools, NO_TOOLS, type OpenTools } from "./LibraryTools.js";
import { storedFileById, useHeldAddresses } from "./libraryFiles.js";
import { deleteQuestion, isPdfDocument, libraryCategories, pdfsOnly, renamedTo, renameStart } from "./libraryRules.js";
import { SameNameDialog, type SameNameAnswer } from "./SameNameDialog.js";
import { useCardColumns } from "./useCardColumns.js";
import { useLibraryLoad } from "./useLibraryLoad.js";

/** An added file and the listed one whose name it bears. */
interface SameName {
  file: File;
  stored: StoredFile;
}

const ignore = () => undefined;

/** The organisation's kept documents: cards, search, storage, forms, the list and the selected one's pane. */
export function DocumentsView() {
  const { list, usage, forms, loading, held, loadError, search: searchFor, reload } = useLibraryLoad();
  const [category, setCategory] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [uploading, setUploading] = useState(0);
  const [dropping, setDropping] = useState(false);
  const [tools, setTools] = useState<OpenTools>(NO_TOOLS);
  // Added files whose names are listed already, waiting for the user's answer.
  const [clash, setClash] = useState<{ fresh: File[]; same: SameName[] } | null>(null);
  // Adding runs beside the changes to single files; each writes once however often it is asked.
  const adding = useWrite();
  const change = useWrite<"rename" | "remove" | "demote">();
  const addresses = useHeldAddresses();
  const picker = useRef<HTMLInputElement>(null);
  const menu = useContextMenuTrigger<StoredFile>();
  const mayChange = useIsOwnerOrAdmin();
  const paneWidth = usePaneStore((state) => state.widths.docDetail);
  const [cards, setCards] = useState<HTMLDivElement | null>(null);

  const shown = category ? list.files.filter((f) => f.category === category) : list.files;
  const selected = list.files.find((f) => f.id === selectedId) ?? null;
  const cardColumns = useCardColumns(cards, selected !== null, paneWidth);
  const formOver = (file: StoredFile) => forms.find((form) => form.pdfFileId === file.id) ?? null;

  const open = (change: Partial<OpenTools>) => setTools((t) => ({ ...t, ...change }));
  const edit = (file: StoredFile) => {
    if (isPdfDocument(file)) open({ editing: file });
  };
  const design = (file: Pick<StoredFile, "id" | "filename">, templateId: string | null) => open({ designing: { file, templateId } });

  /** Uploads the new files and stores each replacement as the next revision of the one it replaces. */
  const store = async (uploads: readonly File[], replacements: readonly SameName[]) => {
    if (uploads.length + replacements.length === 0) return;
    const outcome = await adding.run(true, async (api) => {
      setUploading(uploads.length + replacements.length);
      const failed: string[] = [];
      const each = async (file: File, send: () => Promise<unknown>) => {
        try {
          await send();
        } catch {
          failed.push(file.name);
        } finally {
          setUploading((n) => n - 1);
        }
      };
      for (const file of uploads) await each(file, () => api.uploadFile({ name: file.name, type: file.type, size: file.size, bytes: () => file.arrayBuffer() }));
      for (const { file, stored } of replacements) await each(file, async () => api.reviseFile(stored.id, new Uint8Array(await file.arrayBuffer())));
      return failed;
    });
    if (outcome.done && outcome.value.length > 0) setError(`Could not add ${outcome.value.join(", ")}`);
  };

  // A file named like one the library lists is added only once the user says how.
  const add = async (files: readonly File[]) => {
    if (files.length === 0) return;
    const { pdfs, message } = pdfsOnly(files);
    // An add attempt replaces whatever the banner said before, a refused rename or delete too.
    change.clearError();
    setError(message);
    const same = pdfs.flatMap((file) => {
      const stored = list.files.find((f) => f.filename.toLowerCase() === file.name.toLowerCase());
      return stored ? [{ file, stored }] : [];
    });
    const fresh = pdfs.filter((file) => !same.some((s) => s.file === file));
    if (same.length > 0) setClash({ fresh, same });
    else await store(fresh, []);
  };

  const answerClash = (answer: SameNameAnswer) => {
    if (!clash) return;
    setClash(null);
    const { fresh, same } = clash;
    if (answer === "keep-both") void store([...fresh, ...same.map((s) => s.file)], []);
    else void store(fresh, answer === "replace" ? same : []);
  };

  const picked = (event: ChangeEvent<HTMLInputElement>) => {
    const files = Array.from(event.target.files ?? []);
    event.target.value = "";
    void add(files);
  };

  const rename = async (file: StoredFile) => {
    const filename = renamedTo(file.filename, window.prompt("Rename this document to", renameStart(file.filename)));
    if (filename === null) return;
    setError(null);
    await change.run("rename", (api) => api.renameFile(file.id, filename), { fallback: "Could not rename that" });
  };

  const remove = async (file: StoredFile) => {
    if (!window.confirm(deleteQuestion(file.filename))) return;
    setError(null);
    const outcome = await change.run("remove", (api) => api.deleteFile(file.id), { fallback: "Could not delete that" });
    if (!outcome.done) return;
    setSelectedId((id) => (id === file.id ? null : id));
    setTools((t) => (t.editing?.id === file.id ? { ...t, editing: null } : t));
  };

  // A file that could not be let go of stays listed; nothing more is said.
  const stopKeeping = async (file: StoredFile) => {
    setSelectedId((id) => (id === file.id ? null : id));
    await change.run("demote", (api) => api.demoteFile(file.id).catch(ignore));
  };

  const save = (file: StoredFile) => void downloadFile(file.id, file.filename).catch(ignore);

  // The form's own PDF, found by its id even when the list on screen is searched or filtered.
  const changeBoxes = async (form: DocumentTemplate) => {
    const id = form.pdfFileId;
    const file = list.files.find((f) => f.id === id) ?? (id ? await storedFileById(id) : null);
    if (file) design(file, form.id);
    else setError("The PDF behind that form is no longer in Documents");
  };

  const dragOver = (event: DragEvent) => {
    event.preventDefault();
    setDropping(true);
  };
  const dragLeave = (event: DragEvent) => {
    if (!(event.relatedTarget instanceof Node) || !event.currentTarget.contains(event.relatedTarget)) setDropping(false);
  };
  const drop = (event: DragEvent) => {
    event.preventDefault();
    setDropping(false);
    void add(Array.from(event.dataTransfer.files));
  };

  const banner = error ?? change.error ?? loadError;
  const searched = search.trim() !== "";

  return (
    <div className="documents" style={{ "--pane-doc-detail": `${paneWidth}px` } as CSSProperties}>
      <div className={`documents-main${dropping ? " is-dropping" : ""}`} onDragOver={dragOver} onDragLeave={dragLeave} onDrop={drop}>
        <header className="work-head">
          <div>
            <h1>Documents</h1>
            <p>Vouchers, contracts and rate sheets, kept from your mail. Open one to fill it in, then save, download or send it on — without leaving Zarim.</p>
          </div>
          <div className="work-head-actions">
            <input ref={picker} type="file" accept="application/pdf,.pdf" multiple hidden aria-label="Choose documents" onChange={picked} />
            <WriteButton className="btn-primary" busy={adding.running !== null} busyLabel={`Adding ${uploading}…`} onClick={() => picker.current?.click()}>
              <Icon name="plus" size={14} /> Add document
            </WriteButton>
          </div>
        </header>
        <FailureLine text={banner} onRetry={banner === loadError ? reload : undefined} />
        {dropping && <p className="drop-hint">Drop to add these files</p>}
        {forms.length > 0 && <FormsStrip forms={forms} mayChange={mayChange} onFill={(form) => open({ generating: form.id })} onChangeBoxes={(form) => void changeBoxes(form)} />}
        <div ref={setCards} className="doc-cards" style={cardColumns === null ? undefined : ({ "--doc-card-columns": String(cardColumns) } as CSSProperties)}>
          <button type="button" className={`doc-card${category === null ? " is-active" : ""}`} onClick={() => setCategory(null)}>
            <span className="doc-card-icon">
              <Icon name="file" size={15} />
            </span>
            <strong>All documents</strong>
            {held && <span className="muted">{counted(list.total, "file", "files")}</span>}
          </button>
          {libraryCategories
            .filter((c) => (Object.hasOwn(list.counts, c.id) ? (list.counts[c.id] ?? 0) : 0) > 0)
            .map((c) => (
              <button key={c.id} type="button" className={`doc-card${category === c.id ? " is-active" : ""}`} onClick={() => setCategory(c.id)}>
                <span className="doc-card-icon">
                  <Icon name={c.icon} size={15} />
                </span>
                <strong>{c.label}</strong>
                <span className="muted" title={c.blurb}>{`${counted(list.counts[c.id] ?? 0, "file", "files")} · ${c.blurb}`}</span>
              </button>
            ))}
        </div>
        <form
          className="contact-toolbar"
          role="search"
          onSubmit={(event) => {
            event.preventDefault();
            searchFor(search);
          }}
        >
          <input type="search" aria-label="Search documents" placeholder="Search documents" value={search} onChange={(event) => setSearch(event.target.value)} />
          {usage && (
            <span className="muted doc-toolbar-usage">
              {formatBytes(usage.used)} of {formatBytes(usage.limit)} used{usage.overQuota && " · storage full"}
            </span>
          )}
        </form>
        {loading ? (
          <p className="muted">Loading…</p>
        ) : !held ? null : shown.length === 0 ? (
          <div className="doc-empty">
            <Icon name="file" size={22} />
            <h3>{searched ? "Nothing matches that" : "No documents kept yet"}</h3>
            <p>{searched ? "Try a different name." : "Add a file, or open a message with an attachment and choose Keep. Zarim stores it once, however many times it is forwarded."}</p>
            {!searched && (
              <button type="button" className="btn-primary" onClick={() => picker.current?.click()}>
                <Icon name="plus" size={14} /> Add your first document
              </button>
            )}
          </div>
        ) : (
          <DocumentTable
            files={shown}
            selectedId={selectedId}
            onSelect={(file) => setSelectedId(file.id)}
            onOpen={edit}
            onMenu={(event, file) => {
              setSelectedId(file.id);
              menu.open(event, file);
            }}
            onHover={addresses.prefetch}
            heldAddress={addresses.held}
          />
        )}
      </div>
      {selected && <PaneResizer pane="docDetail" edge="end" label="Document details width" />}
      {selected && (
        <DocumentDetail
          file={selected}
          hasForm={mayChange ? formOver(selected) !== null : undefined}
          onClose={() => setSelectedId(null)}
          onEdit={() => edit(selected)}
          onPreview={() => open({ previewing: selected })}
          onSave={() => save(selected)}
          onDesign={() => design(selected, formOver(selected)?.id ?? null)}
          onRename={() => void rename(selected)}
          onDelete={() => void remove(selected)}
          onStopKeeping={() => void stopKeeping(selected)}
        />
      )}
      {menu.menu && (
        <ContextMenu
          x={menu.menu.x}
          y={menu.menu.y}
          header={menu.menu.target.filename}
          onClose={menu.close}
          sections={documentMenu(menu.menu.target, {
            edit,
            preview: (file) => open({ previewing: file }),
            save,
            rename: (file) => void rename(file),
            remove: (file) => void remove(file),
            stopKeeping: (file) => void stopKeeping(file),
          })}
        />
      )}
      <LibraryTools tools={tools} setTools={setTools} />
      {clash && <SameNameDialog names={clash.same.map((s) => s.file.name)} onAnswer={answerClash} />}
    </div>
  );
}

type FileAction = (file: StoredFile) => void;

function documentMenu(file: StoredFile, run: Record<"edit" | "preview" | "save" | "rename" | "remove" | "stopKeeping", FileAction>) {
  const upload = file.origin === "UPLOAD";
  return [
    {
      items: [
        { id: "edit", label: "Open and edit", icon: "pen" as const, disabled: !isPdfDocument(file), onSelect: () => run.edit(file) },
        { id: "preview", label: "Preview", icon: "eye" as const, onSelect: () => run.preview(file) },
        { id: "save", label: "Save to computer", icon: "download" as const, onSelect: () => run.save(file) },
        { id: "rename", label: "Rename", icon: "pen" as const, onSelect: () => run.rename(file) },
      ],
    },
    {
      items: [
        {
          id: "delete",
          label: upload ? "Delete document" : "Stop keeping this file",
          icon: "trash" as const,
          danger: true,
          onSelect: () => (upload ? run.remove(file) : run.stopKeeping(file)),
        },
      ],
    },
  ];
}
