import { expect, test } from "vitest";
import { FIRST_PASSWORD_ALPHABET, FIRST_PASSWORD_LENGTH, generateFirstPassword } from "./firstPassword.js";

/** A random source that hands out the given bytes in order, batch by batch. */
function scripted(bytes: number[]) {
  let next = 0;
  return (target: Uint8Array) => {
    for (let i = 0; i < target.length; i++) target[i] = bytes[next++ % bytes.length] ?? 0;
  };
}

test("the alphabet has 56 characters and none that are easily confused", () => {
  expect(FIRST_PASSWORD_ALPHABET).toHaveLength(56);
  expect(new Set(FIRST_PASSWORD_ALPHABET).size).toBe(56);
  expect(FIRST_PASSWORD_ALPHABET).not.toMatch(/[IOlo01]/);
});

test.each([
  { case: "the first and last index", bytes: [0, 55], expected: "A9A9A9A9A9A9A9" },
  { case: "bytes past one round wrap", bytes: [56, 111, 112, 167, 168, 223], expected: "A9A9A9A9A9A9A9" },
  { case: "224 and above are drawn again", bytes: [224, 255, 230, 1], expected: "BBBBBBBBBBBBBB" },
])("$case", ({ bytes, expected }) => {
  expect(generateFirstPassword(scripted(bytes))).toBe(expected);
});

test("a source that gives only unfair bytes at first still yields 14 fair characters", () => {
  const bytes = [...Array<number>(FIRST_PASSWORD_LENGTH).fill(250), ...Array<number>(FIRST_PASSWORD_LENGTH).fill(2)];
  expect(generateFirstPassword(scripted(bytes))).toBe("C".repeat(FIRST_PASSWORD_LENGTH));
});

test("passwords from the platform's source hold the length and alphabet", () => {
  for (let i = 0; i < 50; i++) {
    const password = generateFirstPassword();
    expect(password).toHaveLength(FIRST_PASSWORD_LENGTH);
    expect([...password].every((character) => FIRST_PASSWORD_ALPHABET.includes(character))).toBe(true);
  }
});
