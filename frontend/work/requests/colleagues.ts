import type { ApiClient } from "../../core/api/index.js";
import { isAwayToday, memberName } from "../../shell/memberText.js";

export interface Colleague {
  membershipId: string;
  name: string;
  /** Whether the colleague is away today. */
  away: boolean;
  /** The last day away, when the absence has one. */
  awayUntil: string | null;
}

/**
 * The workspace's members in the server's order, leaving out `except` (the signed-in member, when
 * given); a failed load gives nobody.
 */
export async function fetchColleagues(api: ApiClient, except: string | null): Promise<Colleague[]> {
  try {
    const members = await api.members();
    return members
      .filter((member) => member.membershipId !== except)
      .map((member) => ({ membershipId: member.membershipId, name: memberName(member), away: isAwayToday(member), awayUntil: member.absenceTo }));
  } catch {
    return [];
  }
}
