import { createHash, createPrivateKey, createPublicKey, generateKeyPairSync, sign, type KeyObject } from "node:crypto";

// Release signatures in the minisign format: an Ed25519 signature over the BLAKE2b-512 digest
// of the file ("ED"), and a global signature over that signature and the trusted comment.

export interface SigningKey {
  privateKey: KeyObject;
  keyId: Buffer;
  publicKey: Buffer;
}

export function newSigningKeyPem(): string {
  return generateKeyPairSync("ed25519").privateKey.export({ format: "pem", type: "pkcs8" }).toString();
}

export function loadSigningKey(pem: string): SigningKey {
  const privateKey = createPrivateKey(pem);
  const jwk = createPublicKey(privateKey).export({ format: "jwk" });
  const publicKey = Buffer.from(jwk.x ?? "", "base64url");
  const keyId = createHash("sha256").update(publicKey).digest().subarray(0, 8);
  return { privateKey, keyId, publicKey };
}

function keyIdText(key: SigningKey): string {
  return Buffer.from(key.keyId).reverse().toString("hex").toUpperCase();
}

/** The public-key file's text, as the minisign tool writes it. */
export function publicKeyFile(key: SigningKey): string {
  const record = Buffer.concat([Buffer.from("Ed"), key.keyId, key.publicKey]);
  return `untrusted comment: minisign public key ${keyIdText(key)}\n${record.toString("base64")}\n`;
}

/** The signature file's text for the given bytes. */
export function signatureFile(key: SigningKey, bytes: Uint8Array, fileName: string, timestamp: number): string {
  const digest = createHash("blake2b512").update(bytes).digest();
  const signature = sign(null, digest, key.privateKey);
  const trustedComment = `timestamp:${Math.floor(timestamp / 1000)}\tfile:${fileName}\thashed`;
  const globalSignature = sign(null, Buffer.concat([signature, Buffer.from(trustedComment)]), key.privateKey);
  return [
    `untrusted comment: signature from minisign secret key ${keyIdText(key)}`,
    Buffer.concat([Buffer.from("ED"), key.keyId, signature]).toString("base64"),
    `trusted comment: ${trustedComment}`,
    globalSignature.toString("base64"),
    "",
  ].join("\n");
}
