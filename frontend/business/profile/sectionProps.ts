import type { BusinessProfile } from "../../core/contract/index.js";

/** What each section of the profile page is given: the profile, a reload, and the page's notice line. */
export interface ProfileSectionProps {
  profile: BusinessProfile;
  /** Loads the page again after a write. */
  onSaved(): void;
  /** Replaces the notice line, or clears it with null. */
  onNotice(text: string | null): void;
}
