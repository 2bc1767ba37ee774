import { AppBar } from "../../shell/appBar/index.js";
import { ScreenToCome } from "../../shell/ScreenToCome.js";
import { StatusBar } from "../../shell/StatusBar.js";
import { loadSupportModal } from "./supportModal.js";

/** The Business workspace's frame until this build has its screens: the app bar leads back to mail. */
export function BusinessFrameToCome() {
  return (
    <div className="app-frame">
      <AppBar variant="management" loadSupportModal={loadSupportModal} />
      <div className="shell">
        <main className="shell-main">
          <div className="shell-work">
            <ScreenToCome title="Business" />
          </div>
        </main>
      </div>
      <StatusBar />
    </div>
  );
}
