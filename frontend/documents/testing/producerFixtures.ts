import { readFileSync } from "node:fs";

/** PDFs made by other producers (fixtures/make-fixtures.sh). */
export type ProducerFixture = "wordprocessor-form" | "owner-locked-form" | "user-locked-form" | "prepress-artwork";

const here = import.meta.url;

export const producerFixture = (name: ProducerFixture): Uint8Array => new Uint8Array(readFileSync(new URL(`fixtures/${name}.pdf`, here)));
