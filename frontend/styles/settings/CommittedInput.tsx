import { useRef, useState, type InputHTMLAttributes, type KeyboardEvent } from "react";

type Props = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "defaultValue" | "onChange" | "onBlur" | "onKeyDown"> & {
  /** The stored value, as the input writes it ("2025-12-20", "22:05"); empty when none. */
  value: string;
  /** Called once per edit, with the complete new value or "" for a cleared field. */
  onCommit: (value: string) => void;
};

/**
 * A date, time or number field that writes when the user leaves it or presses Enter, never while
 * a value is being typed: the browser reports a valid value after every digit (0002-12-20 on the
 * way to 2025-12-20, 22:04 on the way to 22:45). It shows what is typed until the stored value
 * changes, so neither a re-read nor a refused write resets an edit, and a half-typed value (the
 * browser then reports bad input) is not written at all.
 */
export function CommittedInput({ value, onCommit, ...rest }: Props) {
  const [draft, setDraft] = useState<{ text: string; over: string } | null>(null);
  const shown = draft !== null && draft.over === value ? draft.text : value;
  // What was last handed on over which stored value: Enter and then leaving write it once.
  const sent = useRef<{ text: string; over: string } | null>(null);

  const commit = (input: HTMLInputElement) => {
    if (input.validity.badInput || input.value === value) return;
    if (sent.current?.text === input.value && sent.current.over === value) return;
    sent.current = { text: input.value, over: value };
    onCommit(input.value);
  };

  return (
    <input
      {...rest}
      value={shown}
      onChange={(event) => setDraft({ text: event.target.value, over: value })}
      onBlur={(event) => commit(event.currentTarget)}
      onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
        if (event.key === "Enter") commit(event.currentTarget);
      }}
    />
  );
}
