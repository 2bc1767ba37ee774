// The member's to-do list, shown inside My work.
export { TodosView } from "./TodosView.js";
