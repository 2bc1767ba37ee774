import type { ProfileView } from "./profileAnswer.js";

/** What each section of the profile page is given: the profile and the page's notice line. */
export interface ProfileSectionProps {
  profile: ProfileView;
  /** Replaces the notice line, or clears it with null. */
  onNotice(text: string | null): void;
}
