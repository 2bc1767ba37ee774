// What the application's frame has loaded before any document tool opens (the request layer, the
// shell's hooks, dialog and icons): a benchmark page of the product loads it with the page, so
// that the tool's own chunk is what an opening loads, as in the application.
import { apiClient } from "../../../core/api/index.js";
import { downloadFile } from "../../../core/desktop/index.js";
import { errorText } from "../../../core/errorText.js";
import { Dialog } from "../../../shell/dialog/index.js";
import { openExternalUrl } from "../../../shell/openExternalUrl.js";
import { scrollRegion } from "../../../shell/scrollRegion.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";

Object.assign(window, { benchFrame: [apiClient, downloadFile, errorText, Dialog, openExternalUrl, scrollRegion, useRead, useWrite, WriteButton, Icon] });
