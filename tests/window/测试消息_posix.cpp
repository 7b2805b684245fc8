// Natively there are no window messages.
void 丢弃本线程消息() {}
