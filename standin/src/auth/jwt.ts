import { createHmac, timingSafeEqual } from "node:crypto";

// HS256 JSON Web Tokens, as the auth service issues them and every other service checks them.

export type Claims = Record<string, unknown> & { exp?: number; role?: string; sub?: string };

const header = Buffer.from(JSON.stringify({ alg: "HS256", typ: "JWT" })).toString("base64url");

function mac(secret: Buffer, text: string): Buffer {
  return createHmac("sha256", secret).update(text).digest();
}

export function signJwt(secret: Buffer, claims: Claims): string {
  const body = `${header}.${Buffer.from(JSON.stringify(claims)).toString("base64url")}`;
  return `${body}.${mac(secret, body).toString("base64url")}`;
}

/** The token's claims when its signature holds and it has not expired at `nowSeconds`; else null. */
export function verifyJwt(secret: Buffer, token: string, nowSeconds: number): Claims | null {
  const parts = token.split(".");
  if (parts.length !== 3) return null;
  const [head = "", body = "", signature = ""] = parts;
  const given = Buffer.from(signature, "base64url");
  const expected = mac(secret, `${head}.${body}`);
  if (given.length !== expected.length || !timingSafeEqual(given, expected)) return null;
  let claims: unknown;
  try {
    if (JSON.parse(Buffer.from(head, "base64url").toString()).alg !== "HS256") return null;
    claims = JSON.parse(Buffer.from(body, "base64url").toString());
  } catch {
    return null;
  }
  if (typeof claims !== "object" || claims === null) return null;
  const { exp } = claims as Claims;
  if (typeof exp === "number" && exp <= nowSeconds) return null;
  return claims as Claims;
}
