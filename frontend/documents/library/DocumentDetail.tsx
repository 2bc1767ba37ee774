import type { StoredFile } from "../../core/contract/index.js";
import { formatDate } from "../../shell/dates.js";
import { formatBytes } from "../../styles/settings/formatBytes.js";
import { Icon } from "../../styles/icons/Icon.js";
import { categoryLabel, isPdfDocument } from "./libraryRules.js";

export interface DocumentDetailProps {
  file: StoredFile;
  /** Administrators only: whether a form already lies over this PDF; undefined hides the button. */
  hasForm: boolean | undefined;
  onClose: () => void;
  onEdit: () => void;
  onPreview: () => void;
  onSave: () => void;
  onDesign: () => void;
  onRename: () => void;
  onDelete: () => void;
  onStopKeeping: () => void;
}

/** The selected document's pane: what it is, where it came from, and what can be done with it. */
export function DocumentDetail({ file, hasForm, onClose, onEdit, onPreview, onSave, onDesign, onRename, onDelete, onStopKeeping }: DocumentDetailProps) {
  const pdf = isPdfDocument(file);
  return (
    <aside className="doc-detail" aria-label="Document details">
      <header>
        <h2 title={file.filename}>{file.filename}</h2>
        <button type="button" className="icon-button" aria-label="Close" onClick={onClose}>
          <Icon name="x" size={14} />
        </button>
      </header>
      <div className="doc-detail-actions">
        {pdf && (
          <button type="button" className="btn-primary" onClick={onEdit}>
            <Icon name="pen" size={14} /> Open and edit
          </button>
        )}
        <button type="button" className="btn-secondary" onClick={onPreview}>
          <Icon name="eye" size={14} /> Preview
        </button>
        <button type="button" className="btn-secondary" onClick={onSave}>
          <Icon name="download" size={14} /> Save
        </button>
        {pdf && hasForm !== undefined && (
          <button type="button" className="btn-secondary" onClick={onDesign}>
            <Icon name="checkSquare" size={14} /> {hasForm ? "Change its boxes" : "Make this a form"}
          </button>
        )}
      </div>
      <p className="muted">Opens through a link that expires in minutes. Nothing is served from a public address.</p>
      <dl className="doc-facts">
        <dt>Type</dt>
        <dd>{file.mimeType}</dd>
        <dt>Size</dt>
        <dd>{formatBytes(file.sizeBytes)}</dd>
        <dt>Category</dt>
        <dd>{categoryLabel(file.category)}</dd>
        <dt>Kept on</dt>
        <dd>{formatDate(file.createdAt)}</dd>
        <dt>Came from</dt>
        <dd>{file.sourceEmailId ? "An email" : "An upload"}</dd>
      </dl>
      <div className="doc-detail-actions">
        <button type="button" className="btn-secondary" onClick={onRename}>
          <Icon name="pen" size={14} /> Rename
        </button>
        <button type="button" className="btn-ghost is-danger" onClick={onDelete}>
          <Icon name="trash" size={14} /> Delete
        </button>
      </div>
      {file.origin === "EMAIL_ATTACHMENT" && (
        <button type="button" className="link-button danger" onClick={onStopKeeping}>
          Stop keeping this file
        </button>
      )}
    </aside>
  );
}
