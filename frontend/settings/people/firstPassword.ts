// First passwords that an administrator reads out or types to a new colleague: no letters or
// digits that are easy to confuse (I, O, l, o, 0, 1).

export const FIRST_PASSWORD_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
export const FIRST_PASSWORD_LENGTH = 14;

// The largest multiple of the alphabet's size that a byte can hold; bytes at or above it are
// drawn again, so that every character is equally likely.
const FAIR_LIMIT = Math.floor(256 / FIRST_PASSWORD_ALPHABET.length) * FIRST_PASSWORD_ALPHABET.length;

type RandomSource = (bytes: Uint8Array<ArrayBuffer>) => void;

const strongRandom: RandomSource = (bytes) => {
  crypto.getRandomValues(bytes);
};

/** A new 14-character first password from the platform's strong random source. */
export function generateFirstPassword(random: RandomSource = strongRandom): string {
  let password = "";
  const bytes = new Uint8Array(FIRST_PASSWORD_LENGTH);
  while (password.length < FIRST_PASSWORD_LENGTH) {
    random(bytes);
    for (const byte of bytes) {
      if (byte >= FAIR_LIMIT || password.length === FIRST_PASSWORD_LENGTH) continue;
      password += FIRST_PASSWORD_ALPHABET.charAt(byte % FIRST_PASSWORD_ALPHABET.length);
    }
  }
  return password;
}
