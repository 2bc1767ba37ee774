export { UpdateNotice } from "./UpdateNotice.js";
export { UpdateRequiredScreen } from "./UpdateRequiredScreen.js";
