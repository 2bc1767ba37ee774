/** The drag type of a stored file dragged out of the documents library, for compose to attach. */
export const STORED_FILE_DRAG = "application/x-pelu-file";
