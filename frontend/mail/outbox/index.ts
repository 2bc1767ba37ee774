// The outbox screen.
export { OutboxView } from "./OutboxView.js";
