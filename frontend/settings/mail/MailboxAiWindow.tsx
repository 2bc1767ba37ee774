import { aiWindowChoices } from "../../mail/index.js";
import { windowDaysToWrite, windowOptionOf } from "./aiWindowDays.js";

// How far back the AI reads one mailbox. "Off" shows a mailbox nobody chose for and cannot be
// chosen: no write turns the AI off again.

const choices = aiWindowChoices.flatMap((choice) =>
  choice.value === "LATER" ? [] : [{ option: windowOptionOf(choice.value ?? -1), label: choice.label }],
);

interface Props {
  address: string;
  days: number | null;
  canChange: boolean;
  busy: boolean;
  /** What the chooser reads for a mailbox without a window. */
  offLabel: string;
  /** A caption beside the chooser, when the line around it does not say what it is. */
  caption?: string;
  onChoose(windowDays: number | null): void;
}

export function MailboxAiWindow({ address, days, canChange, busy, offLabel, caption, onChoose }: Props) {
  const value = windowOptionOf(days);
  const select = (
    <select
      aria-label={`AI window for ${address}`}
      value={value}
      disabled={!canChange || busy}
      onChange={(event) => {
        const windowDays = windowDaysToWrite(event.target.value);
        if (windowDays !== undefined) onChoose(windowDays);
      }}
    >
      {value === "off" && (
        <option value="off" disabled>
          {offLabel}
        </option>
      )}
      {choices.map((choice) => (
        <option key={choice.option} value={choice.option}>
          {choice.label}
        </option>
      ))}
    </select>
  );
  if (!caption) return select;
  return (
    <label className="field-inline compact">
      <span className="muted small">{caption}</span>
      {select}
    </label>
  );
}
