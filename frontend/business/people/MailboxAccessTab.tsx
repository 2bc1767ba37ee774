import { FailureLine } from "../../shell/FailureLine.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { accessFailureText, useAccessData } from "../../shell/useAccessData.js";
import { MailboxAccessPage } from "../../settings/index.js";

/** The people page's mailbox access matrix, drawn from the people loader. */
export function MailboxAccessTab({ onBack }: { onBack: () => void }) {
  const { data, reload } = useAccessData();
  if (!data) return <SkeletonList rows={5} />;
  return (
    <>
      <FailureLine text={accessFailureText(data)} onRetry={() => void reload()} />
      <MailboxAccessPage members={data.members} mailboxes={data.mailboxes} permissions={data.permissions} onBack={onBack} />
    </>
  );
}
