import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { loadSigningKey, newSigningKeyPem, publicKeyFile, type SigningKey } from "../updates/minisign.js";

export interface KeyMaterial {
  /** PEM of the local certificate authority that clients trust. */
  caCert: string;
  /** PEM of the server certificate for 127.0.0.1 and localhost, signed by the authority. */
  cert: string;
  key: string;
  caPath: string;
  /** The key that signs releases of the update endpoint. */
  updateKey: SigningKey;
}

/** Where a checkout keeps its key material; ignored by git. */
export const defaultCertDir = join(dirname(fileURLToPath(import.meta.url)), "../../certs");

const files = { updateKey: "update-signing.pem", updatePubkey: "update-signing.pubkey", caKey: "ca.key", caCert: "ca.crt", key: "server.key", csr: "server.csr", cert: "server.crt", ext: "server.ext" };

function openssl(dir: string, args: string[]): void {
  execFileSync("openssl", args, { cwd: dir, stdio: ["ignore", "ignore", "pipe"] });
}

// Makes a private authority, a server certificate signed by it and the release-signing key,
// once per checkout. Clients trust the authority's file; the system's trust store is never touched.
// The files are made in a scratch folder and moved into place whole, so parallel starts agree.
export function ensureKeyMaterial(dir: string): KeyMaterial {
  if (!existsSync(join(dir, files.cert))) {
    mkdirSync(dirname(dir), { recursive: true });
    const scratch = mkdtempSync(`${dir}.tmp-`);
    try {
      generate(scratch);
      renameSync(scratch, dir);
    } catch (error) {
      if (!existsSync(join(dir, files.cert))) throw error;
    } finally {
      rmSync(scratch, { recursive: true, force: true });
    }
  }
  const path = (name: string) => join(dir, name);
  return {
    caCert: readFileSync(path(files.caCert), "utf8"),
    cert: readFileSync(path(files.cert), "utf8"),
    key: readFileSync(path(files.key), "utf8"),
    caPath: path(files.caCert),
    updateKey: loadSigningKey(readFileSync(path(files.updateKey), "utf8")),
  };
}

function generate(dir: string): void {
  const pem = newSigningKeyPem();
  writeFileSync(join(dir, files.updateKey), pem, { mode: 0o600 });
  // The updater's configured public key: the public-key file's text in base64.
  writeFileSync(join(dir, files.updatePubkey), Buffer.from(publicKeyFile(loadSigningKey(pem))).toString("base64"));
  // RSA: the Windows tests run under Wine, whose certificate checks misread an ECDSA signature
  // whose r or s is shorter than the curve, and this authority is made once per machine.
  const rsa = ["-newkey", "rsa:2048", "-nodes"];
  openssl(dir, ["req", "-x509", ...rsa, "-days", "3650", "-subj", "/CN=Zarim stand-in authority", "-keyout", files.caKey, "-out", files.caCert,
    "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"]);
  openssl(dir, ["req", "-new", ...rsa, "-subj", "/CN=127.0.0.1", "-keyout", files.key, "-out", files.csr]);
  writeFileSync(join(dir, files.ext), ["basicConstraints=CA:FALSE", "keyUsage=critical,digitalSignature", "extendedKeyUsage=serverAuth", "subjectAltName=IP:127.0.0.1,DNS:localhost", ""].join("\n"));
  openssl(dir, ["x509", "-req", "-in", files.csr, "-CA", files.caCert, "-CAkey", files.caKey, "-CAcreateserial", "-days", "825", "-sha256", "-extfile", files.ext, "-out", files.cert]);
}
