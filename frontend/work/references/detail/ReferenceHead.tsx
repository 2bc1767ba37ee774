import { Fragment, useRef, useState, type FormEvent } from "react";
import { AddReferenceCodeRequest, inputLimits, UpdateReferenceRequest, type ReferenceDetail, type ReferenceState } from "../../../core/contract/index.js";
import { useWorkStore } from "../../../core/stores/index.js";
import { useFocusStays, useHeadingFocus } from "../../../shell/focusMoves.js";
import { LengthCounter } from "../../../shell/LengthCounter.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { CodeChip, ReferenceAvatar, ReferenceStateChip } from "../ReferenceChips.js";
import { mailboxLocalPart } from "../referenceLook.js";

export interface ReferenceHeadProps {
  reference: ReferenceDetail;
  busy: boolean;
  /** Runs a write with the page's busy flag set, cleared in every case. */
  runBusy: (write: () => Promise<void>) => Promise<void>;
  onMerge: () => void;
  onSplit: () => void;
}

const stateMoves: Partial<Record<ReferenceState, { label: string; to: ReferenceState; primary: boolean }>> = {
  PROPOSED: { label: "Confirm this is real work", to: "ACTIVE", primary: true },
  ACTIVE: { label: "Close", to: "CLOSED", primary: false },
  CLOSED: { label: "Reopen", to: "ACTIVE", primary: false },
};

const titleLimits = inputLimits(UpdateReferenceRequest.shape.title);
const codeLimits = inputLimits(AddReferenceCodeRequest.shape.value);
/** A code with no digit was most likely read out of a sentence. */
export const isSuspectCode = (value: string) => !/[0-9]/.test(value);
const suspectNote = "This does not look like a code — Zarim read it out of a sentence. Remove it if it is wrong.";

function TitleBlock({ reference }: { reference: ReferenceDetail }) {
  const [renaming, setRenaming] = useState<string | null>(null);
  const heading = useHeadingFocus();

  async function rename(event: FormEvent) {
    event.preventDefault();
    const title = (renaming ?? "").trim();
    if (title.length < 2) return;
    await useWorkStore.getState().updateReference(reference.id, { title });
    setRenaming(null);
  }

  if (renaming !== null)
    return (
      <form className="rename-row" onSubmit={(event) => void rename(event)}>
        <input type="text" autoFocus aria-label="Title" value={renaming} {...titleLimits} onChange={(event) => setRenaming(event.target.value)} />
        <LengthCounter value={renaming} max={titleLimits.maxLength} />
        <button type="submit" className="btn btn-primary">
          Save
        </button>
        <button type="button" className="btn btn-ghost" onClick={() => setRenaming(null)}>
          Cancel
        </button>
      </form>
    );
  return (
    <h1 ref={heading} className="reference-title-editable" title="Double-click to rename" onDoubleClick={() => setRenaming(reference.title)}>
      {reference.title}
      <button type="button" className="link-button" onClick={() => setRenaming(reference.title)}>
        <Icon name="pen" size={12} />
        edit
      </button>
    </h1>
  );
}

function CodeChips({ reference }: { reference: ReferenceDetail }) {
  const [typed, setTyped] = useState("");

  async function add(event: FormEvent) {
    event.preventDefault();
    const value = typed.trim();
    if (value.length < 3) return;
    await useWorkStore.getState().addReferenceCode(reference.id, value);
    setTyped("");
  }

  const remove = (externalId: string) => useWorkStore.getState().removeReferenceCode(reference.id, externalId);

  return (
    <div className="reference-ids">
      <ReferenceStateChip state={reference.state} waiting={reference.waiting} />
      {reference.primaryMailboxAddress && <span className="chip chip-mailbox">{mailboxLocalPart(reference.primaryMailboxAddress)}</span>}
      {reference.externalIds.map((code) => (
        <Fragment key={code.id}>
          <CodeChip code={code} suspect={isSuspectCode(code.value) ? suspectNote : undefined} />
            <button
              type="button"
              className="chip-x"
              aria-label={`Remove ${code.value}`}
              title="Take this code off the reference"
              onClick={() => void remove(code.id)}
            >
            <Icon name="x" size={11} />
          </button>
        </Fragment>
      ))}
      <form className="add-code-row" onSubmit={(event) => void add(event)}>
        <input type="text" placeholder="+ add code" aria-label="Add code" value={typed} {...codeLimits} onChange={(event) => setTyped(event.target.value)} />
        <LengthCounter value={typed} max={codeLimits.maxLength} />
      </form>
    </div>
  );
}

export function ReferenceHead({ reference, busy, runBusy, onMerge, onSplit }: ReferenceHeadProps) {
  const [askingDelete, setAskingDelete] = useState(false);
  const move = stateMoves[reference.state];
  // The state button stays in its place while its label follows the state: the focus stays on it.
  const moveButton = useRef<HTMLButtonElement>(null);
  useFocusStays(moveButton);

  const remove = () =>
    runBusy(() => useWorkStore.getState().deleteReference(reference.id));

  const moveTo = (state: ReferenceState) =>
    runBusy(() => useWorkStore.getState().updateReference(reference.id, { state }));

  return (
    <div className="work-head ref-head">
      <div className="ref-head-main">
        <ReferenceAvatar reference={reference} size="detail" />
        <div>
          <TitleBlock reference={reference} />
          <CodeChips reference={reference} />
        </div>
      </div>
      <div className="work-head-actions">
        {askingDelete ? (
          <div className="delete-confirm">
            <span>Delete the grouping? The mail itself stays.</span>
            <button type="button" className="btn btn-primary danger-btn" disabled={busy} onClick={() => void remove()}>
              Delete
            </button>
            <button type="button" className="btn btn-ghost" onClick={() => setAskingDelete(false)}>
              Keep
            </button>
          </div>
        ) : (
          <>
            <button type="button" className="link-button" onClick={onMerge}>
              <Icon name="merge" size={14} />
              Merge…
            </button>
            <button type="button" className="link-button" onClick={onSplit}>
              <Icon name="split" size={14} />
              Split…
            </button>
            <button type="button" className="link-button is-danger" onClick={() => setAskingDelete(true)}>
              Delete…
            </button>
          </>
        )}
        {move && (
          <button
            ref={moveButton}
            type="button"
            className={move.primary ? "btn btn-primary" : "btn btn-ghost"}
            disabled={busy}
            onClick={() => void moveTo(move.to)}
          >
            {move.primary && <Icon name="check" size={14} />}
            {move.label}
          </button>
        )}
      </div>
    </div>
  );
}
