// The product's style sheet, in cascade order. Base rules come first; the feature block
// follows and, where it names a property of a base class, its value is final. A feature whose
// screens load on first use brings the rest of its families with them (sheets/), after this.

import "./css/tokens.css";
import "./css/font.css";
import "./css/document.css";
import "./css/brand.css";
import "./css/controls.css";
import "./css/frame.css";
import "./css/mail.css";
import "./css/overlays.css";
import "./css/rail.css";
import "./css/work.css";
import "./css/documents.css";
import "./css/settings-frame.css";
import "./css/references.css";

// Feature block.
import "./css/tones.css";
import "./css/reference-evidence.css";
import "./css/mail-adjacent.css";
import "./css/calendar-support.css";
import "./css/settings-family.css";
import "./css/business-admin.css";
import "./css/records.css";
import "./css/frame-refinement.css";
import "./css/payments.css";
import "./css/business-registers.css";
import "./css/business-views.css";
