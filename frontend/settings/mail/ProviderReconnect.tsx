import { useState } from "react";
import type { Mailbox, OauthProvider } from "../../core/contract/index.js";
import { providerSignIn, useShown } from "../../mail/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { providerLabel } from "./mailboxFacts.js";
import { FailureLine } from "../../shell/FailureLine.js";

interface Props {
  mailbox: Mailbox & { provider: OauthProvider };
  /** Called, and awaited, once the provider has signed the mailbox in again. */
  onDone(): Promise<void>;
}

/**
 * A provider mailbox is reconnected the way it was connected: its owner signs in at the provider
 * in the system browser, and the server takes the mailbox up again with what it had indexed.
 */
export function ProviderReconnect({ mailbox, onDone }: Props) {
  const shown = useShown();
  const write = useWrite();
  const [outcomeError, setOutcomeError] = useState<string | null>(null);
  const error = outcomeError ?? write.error;
  const label = providerLabel(mailbox.provider);

  // Only a sign-in that could not start fails the write; how it ended shows on its own.
  async function signIn() {
    setOutcomeError(null);
    await write.run(
      true,
      async (api) => {
        const outcome = await providerSignIn(api, mailbox.provider, mailbox.id);
        if ("error" in outcome) {
          if (shown.current) setOutcomeError(outcome.error);
          return;
        }
        await onDone();
      },
      { fallback: "Could not start that sign-in" },
    );
  }

  return (
    <>
      <div className="modal-body">
        <p className="muted">
          {mailbox.state === "REAUTH_REQUIRED" ? `${label} stopped letting Zarim in to this mailbox. ` : ""}
          Zarim will open {label} in your browser. Sign in there as {mailbox.address} and come back — everything already indexed stays
          where it is.
        </p>
        <FailureLine text={error} />
      </div>
      <div className="modal-actions">
        <WriteButton busy={write.running !== null} busyLabel="Waiting for your browser…" className="btn-primary" onClick={() => void signIn()}>
          {`Continue with ${label}`}
        </WriteButton>
      </div>
    </>
  );
}
