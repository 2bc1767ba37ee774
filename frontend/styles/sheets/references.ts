// The references screens' own part of the sheet, loaded with them after the product sheet.

import "../css/features/references.css";
