import "../../styles/sheets/settings.js";
import { useState } from "react";
import type { AiPolicy, Mailbox, UpdateAiPolicyRequest } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { SettingsDetailHead } from "../../styles/settings/SettingsKit.js";
import { hasCapability } from "../capability.js";
import { useSubPage } from "../frame/useSubPage.js";
import { setMailboxAiWindow } from "../mail/mailboxWrites.js";
import { RulesPage } from "../rules/RulesPage.js";
import { AiCostPage } from "./AiCostPage.js";
import { AiOverview, type AiWriteError } from "./AiOverview.js";
import { AllowancePage } from "./AllowancePage.js";
import { readAiSettings, type AiSettingsData } from "./aiSettingsRead.js";
import { blockedWordsOf } from "./aiSwitches.js";

const subPages = ["ai/rules", "ai/seats", "ai/usage"] as const;

export type AiSubPage = (typeof subPages)[number] | null;

/** A policy change shown while its write runs, over the copy it was made on. */
interface Pending {
  base: AiSettingsData;
  changes: UpdateAiPolicyRequest;
}

const storedWords = (data: AiSettingsData | undefined) => data?.policy?.blockedKeywords.join(", ") ?? "";

/** "AI & automation": what the workspace's AI may do and read, and its sub-pages for rules, seats and cost. */
export function AiSettingsPage({ focus }: { focus?: string | null }) {
  const [subPage, setSubPage] = useSubPage(focus, subPages);
  const role = useSessionStore((state) => activeWorkspaceOf(state)?.role ?? null);
  // Redrawn with the session, so a new capability list takes effect at once.
  useSessionStore((state) => activeWorkspaceOf(state)?.capabilities);
  const canChange = hasCapability(role, "ai.change_caps");
  const canViewCost = hasCapability(role, "ai.view_cost");

  const read = useRead((api) => readAiSettings(api, canChange), [canChange]);
  const write = useWrite();
  const [pending, setPending] = useState<Pending | null>(null);
  // Where the newest failed write was made; its text is the write's own.
  const [failedAt, setFailedAt] = useState<AiWriteError["where"]>("reads");
  const writeError: AiWriteError | null = write.error === null ? null : { where: failedAt, text: write.error };
  const [words, setWords] = useState("");
  const [wordsSaved, setWordsSaved] = useState(false);
  // Each read ends the shown change; one that finds other blocked words stored puts them into the
  // field, so a read after a refused save leaves what was typed.
  const [shownData, setShownData] = useState<AiSettingsData | undefined>(undefined);
  if (read.data !== shownData) {
    const stored = storedWords(read.data);
    if (stored !== storedWords(shownData)) setWords(stored);
    setShownData(read.data);
    setPending(null);
  }

  const data = read.data;
  const busy = write.running !== null || read.loading;
  const policy: AiPolicy | null =
    data?.policy && pending?.base === data ? { ...data.policy, ...pending.changes } : (data?.policy ?? null);

  /**
   * Writes the changed fields alone, shown at once over the stored copy until the page has read the
   * policy again; a refusal puts the stored values back and says why where it was made.
   */
  async function changePolicy(changes: UpdateAiPolicyRequest, where: AiWriteError["where"], saved?: () => void) {
    if (!data || write.running !== null) return;
    setFailedAt(where);
    setPending({ base: data, changes });
    const outcome = await write.run(true, (api) => api.updateAiPolicy(changes), { fallback: "That change was not saved" });
    if (!outcome.done) setPending(null);
    else saved?.();
  }

  const chooseWindow = (mailbox: Mailbox, windowDays: number | null) => {
    if (write.running !== null) return;
    setFailedAt("reads");
    void write.run(true, (api) => setMailboxAiWindow(api, mailbox.id, windowDays), { fallback: "That window was not saved" });
  };

  const saveWords = () => {
    const blockedKeywords = blockedWordsOf(words);
    // Saved, the field shows the words as they are stored.
    void changePolicy({ blockedKeywords }, "reads", () => {
      setWords(blockedKeywords.join(", "));
      setWordsSaved(true);
    });
  };

  const back = () => setSubPage(null);
  if (subPage === "ai/rules")
    return (
      <div className="set-page">
        <SettingsDetailHead
          onBack={back}
          parent="AI & automation"
          title="Smart rules"
          sub="A rule is off when it is created and stays off until someone has seen what it would have done."
        />
        <RulesPage />
      </div>
    );
  if (subPage === "ai/seats")
    return <AllowancePage allowance={data?.allowance ?? null} requests={data?.requests ?? []} onBack={back} />;
  if (subPage === "ai/usage" && canViewCost) return <AiCostPage onBack={back} />;

  if (!data) return <SkeletonList rows={6} />;
  return (
    <AiOverview
      data={data}
      policy={policy}
      canChange={canChange}
      canViewCost={canViewCost}
      busy={busy}
      loadFailed={read.failed || data.failed}
      onRetry={read.reload}
      writeError={writeError}
      open={setSubPage}
      onPolicy={(changes, where) => void changePolicy(changes, where)}
      onWindow={chooseWindow}
      words={words}
      wordsSaved={wordsSaved && !read.loading}
      onWords={(text) => {
        setWords(text);
        setWordsSaved(false);
      }}
      onSaveWords={saveWords}
    />
  );
}
