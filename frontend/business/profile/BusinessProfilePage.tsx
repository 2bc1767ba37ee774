import { useState } from "react";
import { errorText } from "../../core/errorText.js";
import { ErrorState, SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { BlueprintsSection } from "./BlueprintsSection.js";
import { profileView } from "./profileAnswer.js";
import { ProfileSection } from "./ProfileSection.js";
import { TerminologySection } from "./TerminologySection.js";

/** The company's description, its own names for things and the blueprints, under one notice line. */
export function BusinessProfilePage() {
  // Read again after every save and apply, which change it.
  const read = useRead((api) => api.businessProfile().then(profileView), []);
  const [notice, setNotice] = useState<string | null>(null);
  // After the error card, the sections come back only with the new answer, never the one before it.
  const [retrying, setRetrying] = useState(false);
  if (retrying && !read.loading) setRetrying(false);
  const retry = () => {
    setRetrying(true);
    read.reload();
  };
  if (read.failed) return <ErrorState message={errorText(read.error, "Could not load the profile")} onRetry={retry} />;
  if (!read.data || (retrying && read.loading)) return <SkeletonList />;
  const props = { profile: read.data, onNotice: setNotice };
  return (
    <div className="profile-view">
      {notice && <p className="profile-notice">{notice}</p>}
      <ProfileSection {...props} />
      <TerminologySection {...props} />
      <BlueprintsSection {...props} />
    </div>
  );
}
