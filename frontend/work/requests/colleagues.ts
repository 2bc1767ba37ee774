import type { ApiClient } from "../../core/api/index.js";

export interface Colleague {
  membershipId: string;
  name: string;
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
      .map((member) => ({ membershipId: member.membershipId, name: member.displayName || member.username }));
  } catch {
    return [];
  }
}
