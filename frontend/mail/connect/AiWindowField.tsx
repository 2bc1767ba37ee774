import { useId } from "react";
import { aiWindowChoices, type AiWindowChoice } from "./aiWindow.js";

export function AiWindowField({ value, onChange }: { value: AiWindowChoice; onChange(value: AiWindowChoice): void }) {
  const group = useId();
  return (
    <fieldset className="connect-fieldset ai-window-fieldset">
      <legend>How far back should AI read?</legend>
      <p className="small muted">
        The whole mailbox is synced and searchable either way. This only decides how much history the AI analyses for tasks,
        bookings and tags — a longer window uses more of the workspace’s monthly AI allowance. You can change it any time in
        Settings → AI.
      </p>
      {aiWindowChoices.map((choice) => (
        <label key={choice.label} className="radio-row">
          <input type="radio" name={group} checked={value === choice.value} onChange={() => onChange(choice.value)} />
          <span>
            {choice.label}
            <span className="small muted">{choice.hint}</span>
          </span>
        </label>
      ))}
    </fieldset>
  );
}
