import { useRef, useState } from "react";
import type { OauthProvider } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { AiWindowField } from "./AiWindowField.js";
import { DEFAULT_AI_WINDOW, type AiWindowChoice } from "./aiWindow.js";
import { settleNewMailbox, useShown } from "./connectFlow.js";
import { providerSignIn } from "./providerSignIn.js";
import { FailureLine } from "../../shell/FailureLine.js";

interface Props {
  provider: OauthProvider;
  /** The provider setup's label, such as "Gmail / Google Workspace". */
  label: string;
  onDone(): void;
}

/** The provider's own sign-in in the system browser, followed until the server reports an outcome. */
export function ProviderSignIn({ provider, label, onDone }: Props) {
  const shown = useShown();
  const write = useWrite();
  const running = write.running !== null;
  const [outcomeError, setError] = useState<string | null>(null);
  const error = outcomeError ?? write.error;
  const [connected, setConnected] = useState<string | null>(null);
  const [aiWindow, setAiWindow] = useState<AiWindowChoice>(DEFAULT_AI_WINDOW);
  // Read when the sign-in completes, so a choice changed while waiting counts.
  const chosenWindow = useRef(aiWindow);
  const chooseWindow = (choice: AiWindowChoice) => {
    chosenWindow.current = choice;
    setAiWindow(choice);
  };
  const update = (change: () => void) => {
    if (shown.current) change();
  };

  // Only a sign-in that could not start fails the write; how it ended shows on its own.
  async function signIn() {
    setError(null);
    await write.run(
      true,
      async (api) => {
        const outcome = await providerSignIn(api, provider);
        if ("error" in outcome) {
          update(() => setError(outcome.error));
          return;
        }
        update(() => setConnected(outcome.done.address || "The mailbox"));
        await settleNewMailbox(outcome.done.mailboxId ?? null, chosenWindow.current).catch(() => {});
      },
      { fallback: "Could not start that sign-in" },
    );
  }

  if (connected !== null) {
    return (
      <>
        <div className="modal-body">
          <div className="test-result">
            <p className="is-ok">
              <Icon name="check" size={14} /> {connected} is connected. Zarim has started indexing it.
            </p>
          </div>
        </div>
        <div className="modal-actions">
          <button type="button" className="btn-primary" onClick={onDone}>
            Done
          </button>
        </div>
      </>
    );
  }

  return (
    <>
      <div className="modal-body">
        <p className="muted">
          Zarim will open {label} in your browser. Sign in there and come back — the window closes itself when it is done.
        </p>
        <p className="small muted">
          Zarim asks only for what it needs to read, send and organise this mailbox. Your password is never seen by Zarim, and
          access can be withdrawn from your provider at any time.
        </p>
        <FailureLine text={error} />
        <AiWindowField value={aiWindow} onChange={chooseWindow} />
      </div>
      <div className="modal-actions">
        <WriteButton busy={running} busyLabel="Waiting for your browser…" className="btn-primary" onClick={() => void signIn()}>
          {`Continue with ${label.split(" / ")[0]}`}
        </WriteButton>
      </div>
    </>
  );
}
