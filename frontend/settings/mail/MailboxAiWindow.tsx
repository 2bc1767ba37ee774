import { aiWindowChoices } from "../../mail/index.js";

// How far back the AI reads one mailbox. The mailbox reports -1 for the whole history and null
// while nobody chose; a choice writes the days, or null for the whole history.

const FULL = "full";
const choices = aiWindowChoices.filter((choice) => choice.value !== "LATER");
const optionOf = (days: number | null): string => (days === -1 ? FULL : days === null ? "" : String(days));

interface Props {
  address: string;
  days: number | null;
  canChange: boolean;
  busy: boolean;
  onChoose(windowDays: number | null): void;
}

export function MailboxAiWindow({ address, days, canChange, busy, onChoose }: Props) {
  const value = optionOf(days);
  return (
    <label className="field-inline compact">
      <span className="muted small">AI reads</span>
      <select
        aria-label={`AI window for ${address}`}
        value={value}
        disabled={!canChange || busy}
        onChange={(event) => onChoose(event.target.value === FULL ? null : Number(event.target.value))}
      >
        {value === "" && (
          <option value="" disabled>
            Not chosen — AI is off
          </option>
        )}
        {choices.map((choice) => (
          <option key={choice.label} value={choice.value === null ? FULL : String(choice.value)}>
            {choice.label}
          </option>
        ))}
      </select>
    </label>
  );
}
