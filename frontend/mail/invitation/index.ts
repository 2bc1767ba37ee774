export { InvitationCard } from "./InvitationCard.js";
export { inviteWhen, rsvpLabel } from "./inviteWhen.js";
