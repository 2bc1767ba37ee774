/** From this share of a field's limit on, the count shows, so that the limit is met in sight. */
const NEAR_LIMIT = 0.8;

/**
 * "152 / 160" beside a text field held to `max` characters, once its text nears the limit;
 * nothing before that, nor for a field without one. The field's own `maxLength` stops typing at
 * the limit; this says so.
 */
export function LengthCounter({ value, max }: { value: string; max: number | undefined }) {
  if (max === undefined || value.length < max * NEAR_LIMIT) return null;
  return <span className={value.length >= max ? "length-counter is-full muted small" : "length-counter muted small"}>{`${value.length} / ${max}`}</span>;
}
