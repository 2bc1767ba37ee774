import "../../styles/sheets/settings.js";
import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { AiPolicy, Mailbox, UpdateAiPolicyRequest } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWriteMark } from "../../shell/useWriteMark.js";
import { SettingsDetailHead } from "../../styles/settings/SettingsKit.js";
import { hasCapability } from "../capability.js";
import { useSubPage } from "../frame/useSubPage.js";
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

/** "AI & automation": what the workspace's AI may do and read, and its sub-pages for rules, seats and cost. */
export function AiSettingsPage({ focus }: { focus?: string | null }) {
  const [subPage, setSubPage] = useSubPage(focus, subPages);
  const role = useSessionStore((state) => activeWorkspaceOf(state)?.role ?? null);
  // Redrawn with the session, so a new capability list takes effect at once.
  useSessionStore((state) => activeWorkspaceOf(state)?.capabilities);
  const canChange = hasCapability(role, "ai.change_caps");
  const canViewCost = hasCapability(role, "ai.view_cost");

  const read = useRead(() => readAiSettings(canChange), [canChange]);
  const write = useWriteMark();
  const [pending, setPending] = useState<Pending | null>(null);
  const [writeError, setWriteError] = useState<AiWriteError | null>(null);
  const [words, setWords] = useState("");
  const [wordsSaved, setWordsSaved] = useState(false);
  // Each full load puts the blocked words as stored back into the field, and ends the shown change.
  const [shownData, setShownData] = useState<AiSettingsData | undefined>(undefined);
  if (read.data !== shownData) {
    setShownData(read.data);
    setWords(read.data?.policy?.blockedKeywords.join(", ") ?? "");
    setPending(null);
  }

  const data = read.data;
  const busy = write.running !== null || read.loading;
  const policy: AiPolicy | null =
    data?.policy && pending?.base === data ? { ...data.policy, ...pending.changes } : (data?.policy ?? null);

  /** Writes the changed fields alone; a refusal puts the stored values back and says why where it was made. */
  const changePolicy = (changes: UpdateAiPolicyRequest, where: AiWriteError["where"], saved?: () => void) =>
    void write.run(true, async () => {
      if (!data) return;
      setWriteError(null);
      setPending({ base: data, changes });
      try {
        await apiClient.updateAiPolicy(changes);
      } catch (failure) {
        setPending(null);
        setWriteError({ where, text: errorText(failure, "That change was not saved") });
        return;
      }
      saved?.();
      read.reload();
    });

  const chooseWindow = (mailbox: Mailbox, windowDays: number | null) =>
    void write.run(true, async () => {
      setWriteError(null);
      try {
        await apiClient.setAiWindow(mailbox.id, windowDays);
      } catch (failure) {
        setWriteError({ where: "reads", text: errorText(failure, "That window was not saved") });
        return;
      }
      read.reload();
      // The mail settings draw the window from the mail store's list.
      void useMailStore.getState().loadMailboxes();
    });

  const saveWords = () => changePolicy({ blockedKeywords: blockedWordsOf(words) }, "reads", () => setWordsSaved(true));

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
    return <AllowancePage allowance={data?.allowance ?? null} requests={data?.requests ?? []} onBack={back} onChanged={read.reload} />;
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
      onPolicy={changePolicy}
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
