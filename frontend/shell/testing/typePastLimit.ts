import userEvent from "@testing-library/user-event";

/**
 * Types one character more than `max` into `field` as a person does: the text up to the limit's
 * last key pasted, then the last two keys pressed, so that the field's own limit meets real keys.
 * `letter` fills the text up to those keys. Gives the text typed.
 */
export async function typePastLimit(field: HTMLElement, max: number, letter = "Ż"): Promise<string> {
  const typed = letter.repeat(max - 1) + "yz";
  await userEvent.click(field);
  await userEvent.paste(typed.slice(0, -2));
  await userEvent.keyboard(typed.slice(-2));
  return typed;
}
