import { useState } from "react";
import { getTranslator } from "../../core/i18n/index.js";
import { readSetting, storedSettings, writeSetting } from "../../core/prefs/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { tracksTodo } from "./mailboxStatus.js";

/** Whether the workspace has a member besides the user; asked once while `asking`. */
function useHasColleague(asking: boolean): boolean {
  const own = useSessionStore((s) => s.bootstrap?.activeWorkspace?.membershipId ?? null);
  const read = useRead(
    (api) =>
      !asking || own === null
        ? Promise.resolve(false)
        : api.members().then(
            (members) => members.some((member) => member.membershipId !== own),
            () => false,
          ),
    [asking, own],
  );
  return !read.loading && read.data === true;
}

const mail = () => useMailStore.getState();
const navigation = () => useNavigationStore.getState();

/** The four first steps, until they are done or the card is dismissed for good. */
export function GetStartedCard() {
  const t = getTranslator();
  const [dismissed, setDismissed] = useState(() => readSetting(storedSettings.getStartedDismissed));
  const hasMailbox = useMailStore((s) => s.mailboxes.length > 0);
  const hasReference = useWorkStore((s) => s.references.length > 0);
  const hasTodo = useWorkStore((s) => tracksTodo(s.buckets));
  const hasColleague = useHasColleague(!dismissed);

  const steps = [
    { key: "sidebar.step.mailbox", done: hasMailbox, run: () => mail().openConnectDialog(true) },
    { key: "sidebar.step.reference", done: hasReference, run: () => navigation().setView("references") },
    { key: "sidebar.step.task", done: hasTodo, run: () => navigation().setView("work") },
    { key: "sidebar.step.colleague", done: hasColleague, run: () => navigation().openZarimSettings("identity") },
  ];
  const done = steps.filter((step) => step.done).length;
  if (dismissed || done === steps.length) return null;

  const dismiss = () => {
    writeSetting(storedSettings.getStartedDismissed, true);
    setDismissed(true);
  };

  return (
    <section className="get-started">
      <div className="get-started-head">
        <strong>{t("sidebar.getStarted")}</strong>
        <button type="button" className="icon-button" aria-label={t("sidebar.dismiss")} title={t("sidebar.dismiss")} onClick={dismiss}>
          <Icon name="x" size={14} />
        </button>
      </div>
      <div className="get-started-progress">
        <progress max={steps.length} value={done} />
        <span>{t("sidebar.stepProgress", { done, total: steps.length })}</span>
      </div>
      <ul>
        {steps.map((step) => (
          <li key={step.key}>
            <button type="button" className={step.done ? "is-done" : undefined} onClick={step.run}>
              <Icon name={step.done ? "check" : "plus"} size={13} />
              {t(step.key)}
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
