// Stand-in of the plugin sandbox: no plugins.
#pragma once

class 插件沙箱 {};
