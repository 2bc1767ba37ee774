import type { MailboxTestResult } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";

function ResultLine({ what, outcome }: { what: string; outcome: MailboxTestResult["imap"] }) {
  return (
    <p className={outcome.ok ? "is-ok" : "is-bad"}>
      <Icon name={outcome.ok ? "check" : "alert"} size={14} />
      {what} {outcome.ok ? "works" : outcome.error ? `failed — ${outcome.error}` : "failed"}
    </p>
  );
}

/** What a connection test found, one line for reading and one for sending. */
export function TestResultLines({ result }: { result: MailboxTestResult }) {
  return (
    <div className="test-result">
      <ResultLine what="Reading mail" outcome={result.imap} />
      <ResultLine what="Sending mail" outcome={result.smtp} />
    </div>
  );
}
