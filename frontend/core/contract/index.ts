// The wire contract of the REST API: every record as a zod schema with its
// type inferred from it. The types are the wire form (what a sender may send
// and a reader may receive, defaults not yet applied): the client reads
// answers as decoded, unparsed; the stand-in and the tests parse them.
export * from "./dates";
export * from "./values";
export * from "./errors";
export * from "./query";
export * from "./enums";
export * from "./roles";
export * from "./session";
export * from "./mailRecords";
export * from "./workRecords";
export * from "./assistant";
export * from "./money";
export * from "./businessRecords";
export * from "./calendar";
export * from "./businessConfig";
export * from "./blueprints";
export * from "./finance";
export * from "./management";
export * from "./files";
export * from "./directory";
export * from "./settingsAnswers";
export * from "./team";
export * from "./portal";
export * from "./structure";
export * from "./aiFigures";
export * from "./refusals";
export * from "./limits";
