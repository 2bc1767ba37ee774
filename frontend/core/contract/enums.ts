// Enumerations that several record families share.
import { z } from "zod";

/** Who made or did something. */
export const ActorKind = z.enum(["USER", "PLATFORM", "SYSTEM", "AUTOMATION"]);
export type ActorKind = z.infer<typeof ActorKind>;

/** Whom a to-do or a reference waits for. */
export const WaitingOn = z.enum(["CLIENT", "SUPPLIER", "COLLEAGUE", "INTERNAL", "OTHER"]);
export type WaitingOn = z.infer<typeof WaitingOn>;

/** An answer to an invitation or a calendar event. */
export const RsvpResponse = z.enum(["ACCEPTED", "DECLINED", "TENTATIVE"]);
export type RsvpResponse = z.infer<typeof RsvpResponse>;

/** The release channel of a client build. */
export const ReleaseChannel = z.enum(["dev", "beta", "stable"]);
export type ReleaseChannel = z.infer<typeof ReleaseChannel>;

/** How strongly the version policy asks for an update. */
export const UpdateSeverity = z.enum(["OPTIONAL", "RECOMMENDED", "FORCED"]);
export type UpdateSeverity = z.infer<typeof UpdateSeverity>;
