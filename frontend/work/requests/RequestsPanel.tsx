import { useState } from "react";
import type { WorkRequest } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { ErrorState, SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ContextCards } from "./ContextCards.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { RequestComposer } from "./RequestComposer.js";
import { isOpenRequest, requestLine, requestMoves, requestStateLabel, type RequestBox, type RequestMove } from "./requestRows.js";

const BOXES: { box: RequestBox; label: string }[] = [
  { box: "inbox", label: "Asked of me" },
  { box: "sent", label: "I asked" },
];

const CLOSED_SHOWN = 20;

interface Loaded {
  box: RequestBox;
  rows: WorkRequest[];
}

/** Requests asked of the member and those the member asked, with the moves each allows. */
export function RequestsPanel() {
  const [box, setBox] = useState<RequestBox>("inbox");
  const read = useRead((api) => api.myRequests(box).then((rows): Loaded => ({ box, rows })), [box]);
  const write = useWrite();
  const busy = write.running !== null;
  const error = write.error;
  const [composing, setComposing] = useState(false);

  function choose(which: RequestBox) {
    if (which === box) read.reload();
    else setBox(which);
  }

  const decide = (request: WorkRequest, move: RequestMove) =>
    write.run(true, (api) => api.decideRequest(request.id, move.state), { fallback: "That did not work" });

  // The new request shows once its write is announced.
  function created() {
    setComposing(false);
    setBox("sent");
  }

  const loaded = read.failed ? undefined : read.data;
  const open = loaded?.rows.filter((request) => isOpenRequest(request.state)) ?? [];
  const closed = loaded?.rows.filter((request) => !isOpenRequest(request.state)).slice(0, CLOSED_SHOWN) ?? [];
  return (
    <div className="work-body">
      <div className="chip-row">
        {BOXES.map((choice) => (
          <button
            key={choice.box}
            type="button"
            className={choice.box === box ? "chip on" : "chip"}
            aria-pressed={choice.box === box}
            onClick={() => choose(choice.box)}
          >
            {choice.label}
          </button>
        ))}
      </div>
      <FailureLine text={error} />
      <p className="muted small">
        A request is a lightweight ask — review this, check that, take this over. An unanswered one is outstanding
        work, so it sits beside your TODOs.
      </p>
      {composing ? (
        <RequestComposer onClose={() => setComposing(false)} onCreated={created} />
      ) : (
        <button type="button" className="btn-primary" onClick={() => setComposing(true)}>
          <Icon name="plus" size={13} /> Ask someone
        </button>
      )}
      {read.failed ? (
        <ErrorState message={errorText(read.error, "Your requests could not be loaded")} onRetry={read.reload} />
      ) : !loaded ? (
        <SkeletonList rows={3} />
      ) : open.length === 0 ? (
        <p className="muted">Nothing outstanding.</p>
      ) : (
        <ul className="request-list">
          {open.map((request) => (
            <li key={request.id}>
              <div className="request-head">
                <strong>{request.title}</strong>
                <span className={request.state === "IN_PROGRESS" ? "pill on" : "pill"}>
                  {requestStateLabel(request.state)}
                </span>
              </div>
              <div className="muted small">{requestLine(loaded.box, request)}</div>
              {request.body && <p className="request-body">{request.body}</p>}
              <ContextCards cards={request.context} />
              <div className="row-actions">
                {requestMoves(loaded.box, request.state).map((move) => (
                  <button
                    key={move.state}
                    type="button"
                    className={move.danger ? "link-button danger" : "link-button"}
                    disabled={busy}
                    onClick={() => void decide(request, move)}
                  >
                    {move.label}
                  </button>
                ))}
              </div>
            </li>
          ))}
        </ul>
      )}
      {closed.length > 0 && (
        <>
          <h3>Closed</h3>
          <ul className="request-list is-quiet">
            {closed.map((request) => (
              <li key={request.id}>
                <div className="request-head">
                  <span>{request.title}</span>
                  <span className="pill muted-pill">{requestStateLabel(request.state)}</span>
                </div>
              </li>
            ))}
          </ul>
        </>
      )}
    </div>
  );
}
