// The settings screens' own part of the sheet, loaded with them after the product sheet.

import "../css/features/settings-frame.css";
import "../css/features/settings-family.css";
