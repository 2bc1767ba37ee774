// The Business workspace's own part of the sheet, loaded with its screens after the product sheet.

import "../css/features/business-admin.css";
import "../css/features/business-records.css";
import "../css/features/business-payments.css";
import "../css/features/business-registers.css";
import "../css/features/business-views.css";
