import type { CalendarItem } from "../../core/contract/index.js";
import { useMailStore, useManagementStore, useNavigationStore } from "../../core/stores/index.js";

/** Takes the user to what an entry stands for; meetings go to `openMeeting`. */
export function openCalendarItem(item: CalendarItem, openMeeting: (eventId: string) => void): void {
  const { targetKind, targetId } = item;
  const mail = useMailStore.getState();
  const navigation = useNavigationStore.getState();
  if (targetKind === "todo" || targetKind === "request") navigation.setView("work");
  else if (targetKind === "document") navigation.setView("documents");
  else if (!targetId) return;
  else if (targetKind === "event") openMeeting(targetId);
  else if (targetKind === "email") {
    navigation.setView("mail");
    void mail.selectMessage(targetId);
  } else if (targetKind === "payment") navigation.openPayment(targetId);
  else if (targetKind === "record") {
    const management = useManagementStore.getState();
    management.setWorkspace("management");
    void management.openRecord(targetId);
  }
}
