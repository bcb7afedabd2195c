#pragma once
// Stats: the analytics event ids and their labels. A sender puts the id into
// `command` and the label into `label` of a "send_stats" notification.

namespace physics {

struct Stats {
  // A login succeeded: an account login, or the social platform used.
  static constexpr const char* LOGIN_ELEC = "login_elec";
  static constexpr const char* LOGIN_ELEC_BY_COMMEN = "普通";
  static constexpr const char* LOGIN_ELEC_BY_QQ = "QQ";
  static constexpr const char* LOGIN_ELEC_BY_WEICHAT = "微信";
  static constexpr const char* LOGIN_ELEC_BY_WEIBO = "微博";
  static constexpr const char* LOGIN_ELEC_BY_FACEBOOK = "Facebook";
  static constexpr const char* LOGIN_ELEC_BY_TWITTER = "Twitter";

  // A registration succeeded.
  static constexpr const char* REGIST_ELEC = "regist_elec";
  static constexpr const char* REGIST_ELEC_BY_MAIL = "邮箱注册";

  // An apparatus was created on the bench; the label is its catalogue name.
  static constexpr const char* DRAG_ELEC = "drag_elec";

  // The login or personal-centre popup was asked for; the settings popup opened.
  static constexpr const char* BTNCLICK_ELEC1 = "btnclick_elec1";
  static constexpr const char* BTNCLICK_ELEC1_BY_HEAD = "头像按钮";
  static constexpr const char* BTNCLICK_ELEC1_BY_SET_NO_LOGIN = "设置_未登录";
  static constexpr const char* BTNCLICK_ELEC1_BY_SET_HAS_LOGIN = "设置_已登录";

  // Undo, redo, new, save, clear and the experiment list.
  static constexpr const char* BTNCLICK_ELEC2 = "btnclick_elec2";
  static constexpr const char* BTNCLICK_ELEC2_BY_BACK = "后退";
  static constexpr const char* BTNCLICK_ELEC2_BY_REVOCATION = "撤销";
  static constexpr const char* BTNCLICK_ELEC2_BY_NEW = "新建";
  static constexpr const char* BTNCLICK_ELEC2_BY_SAVE = "保存";
  static constexpr const char* BTNCLICK_ELEC2_BY_CLEAR = "清空";
  static constexpr const char* BTNCLICK_ELEC2_BY_MY_EXPERIMENT = "我的实验";
  static constexpr const char* BTNCLICK_ELEC2_BY_SAVE_CLICK = "保存_btn";
  static constexpr const char* BTNCLICK_ELEC2_BY_MY_EXPERIMENT_CLICK = "我的实验_list_click";

  // The blackboard's thumbnails, a circuit picture.
  static constexpr const char* BTNCLICK_ELEC3 = "btnclick_elec3";
  static constexpr const char* BTNCLICK_ELEC3_BY_Black_board = "黑板";
  static constexpr const char* BTNCLICK_ELEC3_BY_DIAGRAM = "电路图";

  // The settings popup's entries.
  static constexpr const char* BTNCLICK_ELEC_SET = "btnclick_elec_set";
  static constexpr const char* BTNCLICK_ELEC_SET_BY_A_KEY_FEEDBACK = "一键反馈";
  static constexpr const char* BTNCLICK_ELEC_SET_BY_SET_PASSWORD = "设置密码";
  static constexpr const char* BTNCLICK_ELEC_SET_BY_ABOUT_US = "关于我们";
  static constexpr const char* BTNCLICK_ELEC_SET_BY_EXIT_BUTTON = "退出按钮";

  // The personal centre's fields and choices.
  static constexpr const char* BTNCLICK_ELEC_USER = "btnclick_elec_user";
  static constexpr const char* BTNCLICK_ELEC_USER_BY_NICKNAME = "昵称";
  static constexpr const char* BTNCLICK_ELEC_USER_BY_MALE = "性别_男";
  static constexpr const char* BTNCLICK_ELEC_USER_BY_WOMAN = "性别_女";
  static constexpr const char* BTNCLICK_ELEC_USER_BY_SCHOOL = "学校";
  static constexpr const char* BTNCLICK_ELEC_USER_BY_STUDENT = "职业_学生";
  static constexpr const char* BTNCLICK_ELEC_USER_BY_TEACHER = "职业_老师";
  static constexpr const char* BTNCLICK_ELEC_USER_BY_PARENTS = "职业_家长";
};

}  // namespace physics
