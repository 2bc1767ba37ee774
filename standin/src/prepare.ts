import { defaultCertDir, ensureKeyMaterial } from "./keys/material.js";

// Makes the stand-in's certificate authority, server certificate and release-signing key when missing.
const keys = ensureKeyMaterial(defaultCertDir);
console.log(`stand-in: key material in ${defaultCertDir} (certificate authority ${keys.caPath})`);
